# What `cmake --install build --prefix P` puts where: the game and its three tools in P/bin, the
# whole game folder as P/share/kestrava (the program finds it from P/bin), and the desktop's files:
# the desktop entry, the AppStream metainfo, the hicolor icons and the man page, all named by
# KESTRAVA_APP_ID.
include(GNUInstallDirs)

set(KESTRAVA_RELEASE_DATE 2026-12-14)

install(TARGETS kestrava kestrava-design kestrava-typeface kestrava-script
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Everything the build puts into the game folder, not a list: files added there later come along.
install(DIRECTORY ${KESTRAVA_GAME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrava)

set(KESTRAVA_DESKTOP_FILE ${KESTRAVA_DIST_DIR}/${KESTRAVA_APP_ID}.desktop)
set(KESTRAVA_METAINFO_FILE ${KESTRAVA_DIST_DIR}/${KESTRAVA_APP_ID}.metainfo.xml)
set(KESTRAVA_MAN_PAGE ${KESTRAVA_DIST_DIR}/kestrava.6)
configure_file(${CMAKE_SOURCE_DIR}/dist/kestrava.desktop.in ${KESTRAVA_DESKTOP_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/kestrava.metainfo.xml.in ${KESTRAVA_METAINFO_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/kestrava.6.in ${KESTRAVA_MAN_PAGE} @ONLY)

install(FILES ${KESTRAVA_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KESTRAVA_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${KESTRAVA_DIST_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${KESTRAVA_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
