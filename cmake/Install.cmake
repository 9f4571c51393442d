# What `cmake --install build --prefix P` puts where: the game and its three tools in P/bin, the
# whole game folder as P/share/kestrava (the program finds it from P/bin), the licence and the news
# in P/share/doc/kestrava, and the desktop's files: the desktop entry, the AppStream metainfo and
# the hicolor icons, all named by KESTRAVA_APP_ID, and a man page for every program.
include(GNUInstallDirs)
include(cmake/News.cmake)

kestrava_read_news()
set(KESTRAVA_PROGRAMS kestrava kestrava-design kestrava-typeface kestrava-script)

install(TARGETS ${KESTRAVA_PROGRAMS}
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Everything the build puts into the game folder, not a list: files added there later come along.
install(DIRECTORY ${KESTRAVA_GAME_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kestrava)

set(KESTRAVA_DESKTOP_FILE ${KESTRAVA_DIST_DIR}/${KESTRAVA_APP_ID}.desktop)
set(KESTRAVA_METAINFO_FILE ${KESTRAVA_DIST_DIR}/${KESTRAVA_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/dist/kestrava.desktop.in ${KESTRAVA_DESKTOP_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/kestrava.metainfo.xml.in ${KESTRAVA_METAINFO_FILE} @ONLY)
# Every program is in section 6, as Debian keeps the game and its tools together in /usr/games.
set(KESTRAVA_MAN_PAGES "")
foreach(program ${KESTRAVA_PROGRAMS})
  configure_file(${CMAKE_SOURCE_DIR}/dist/${program}.6.in ${KESTRAVA_DIST_DIR}/man6/${program}.6 @ONLY)
  list(APPEND KESTRAVA_MAN_PAGES ${KESTRAVA_DIST_DIR}/man6/${program}.6)
endforeach()

install(FILES ${KESTRAVA_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KESTRAVA_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${KESTRAVA_DIST_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${KESTRAVA_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/NEWS.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kestrava)
