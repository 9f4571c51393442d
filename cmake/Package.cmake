# The Debian package: `cmake --build build --target package` makes build/kestrava_<version>_<arch>.deb
# with scripts/make-deb.sh from the install rules under /usr. Debian's own places apply there: the
# game and its tools in /usr/games, the man pages compressed, the licences as the machine-readable
# usr/share/doc/kestrava/copyright (dist/debian/copyright) and the changelog made from NEWS.md.
# Its dependencies come from the shared libraries the programs actually link (dpkg-shlibdeps).
# The same commit gives the same package: every file's time is SOURCE_DATE_EPOCH, by default the
# newest release's date in NEWS.md, and every file belongs to root.

# Who answers for the package: DEBFULLNAME and DEBEMAIL as Debian's tools read them, else the
# author of the commit being built.
if(DEFINED ENV{DEBEMAIL} AND "$ENV{DEBEMAIL}" MATCHES "<")
  set(maintainer "$ENV{DEBEMAIL}")
elseif(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  execute_process(COMMAND git -C ${CMAKE_SOURCE_DIR} log -1 "--format=%an <%ae>" OUTPUT_VARIABLE maintainer
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set(KESTRAVA_DEBIAN_MAINTAINER "${maintainer}" CACHE STRING
    "The Maintainer of the Debian package and of its changelog entries, \"Name <address>\"")

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE KESTRAVA_PACKAGE_ARCHITECTURE
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(KESTRAVA_PACKAGE_FILE ${CMAKE_BINARY_DIR}/kestrava_${PROJECT_VERSION}_${KESTRAVA_PACKAGE_ARCHITECTURE}.deb)

# The control data besides Depends and Installed-Size, which the script adds. The long description
# is wrapped within Debian's 80 columns.
set(KESTRAVA_PACKAGE_DIR ${KESTRAVA_DIST_DIR}/debian)
file(CONFIGURE OUTPUT ${KESTRAVA_PACKAGE_DIR}/control @ONLY CONTENT
"Package: kestrava
Version: @PROJECT_VERSION@
Architecture: @KESTRAVA_PACKAGE_ARCHITECTURE@
Maintainer: @KESTRAVA_DEBIAN_MAINTAINER@
Section: games
Priority: optional
Description: top-down action game against an alien swarm
 A single-player top-down 2D action game: a soldier fights acid-green aliens
 across a base in three missions, with five weapons, levels and a skill tree.
 .
 The menus are XML designs with a small script language; the tools
 kestrava-design, kestrava-typeface and kestrava-script, for checking,
 previewing and building such designs, come along.
")
file(CONFIGURE OUTPUT ${KESTRAVA_PACKAGE_DIR}/changelog @ONLY CONTENT "${KESTRAVA_DEBIAN_CHANGELOG}")
configure_file(${CMAKE_SOURCE_DIR}/dist/debian/copyright ${KESTRAVA_PACKAGE_DIR}/copyright COPYONLY)

# The package-making command, shared by the package target and the lintian test.
set(KESTRAVA_MAKE_PACKAGE ${CMAKE_SOURCE_DIR}/scripts/make-deb.sh ${CMAKE_BINARY_DIR} ${KESTRAVA_PACKAGE_DIR}
    ${KESTRAVA_RELEASE_EPOCH})
# Everything the install takes from the build.
set(KESTRAVA_INSTALLED_TARGETS ${KESTRAVA_PROGRAMS} kestrava_icons kestrava_controls kestrava-audio-assets
    kestrava-map kestrava_graphics)

# Build folders from before kept CPack's configuration, which reserves the target name.
file(REMOVE ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
add_custom_target(package
  COMMAND ${KESTRAVA_MAKE_PACKAGE} ${KESTRAVA_PACKAGE_FILE}
  BYPRODUCTS ${KESTRAVA_PACKAGE_FILE}
  COMMENT "Making ${KESTRAVA_PACKAGE_FILE}"
  VERBATIM)
add_dependencies(package ${KESTRAVA_INSTALLED_TARGETS})
