# The Debian package: `cmake --build build --target package` (or `cpack -G DEB` in build/) makes
# build/kestrava_<version>_<arch>.deb from the install rules, installed under /usr. Its
# dependencies come from the shared libraries the programs actually link (dpkg-shlibdeps).
set(KESTRAVA_PACKAGE_MAINTAINER "The Kestrava developers <kestrava@kestrava.github.io>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrava)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kestrava developers")
set(CPACK_PACKAGE_CONTACT ${KESTRAVA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down action game against an alien swarm")
set(CPACK_PACKAGE_DESCRIPTION
    "A single-player top-down 2D action game: a soldier fights acid-green aliens across a base in
three missions, with five weapons, levels and a skill tree. The menus are XML designs with a small
script language; the tools kestrava-design, kestrava-typeface and kestrava-script come along.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://kestrava.github.io/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
