# The Debian package: `cpack -G DEB` in the build directory makes kelvanto_<version>_<arch>.deb.
# Its dependencies are read from the programs' shared libraries (dpkg-shlibdeps).
set(CPACK_PACKAGE_NAME kelvanto)
set(CPACK_PACKAGE_VERSION ${KELVANTO_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kelvanto developers")
set(CPACK_PACKAGE_CONTACT "Kelvanto developers <kelvanto@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "launcher bar for X11 desktops")
set(CPACK_PACKAGE_DESCRIPTION "Kelvanto is a borderless bar across the top or the bottom of the
screen whose menus hold the user's programs. Items are added from the bar's
own menu or by dropping a file or a desktop launcher on a menu title; an
optional strip under the menu line shows the time, the date and gauges of
free file handles, processes, memory and disk space.
.
The bar can run as the shell of an X session: a login-screen entry and the
script kelvanto-session start a window manager and the bar, which starts a
list of startup programs and ends the session from its Exit menu.
.
kvconv converts the settings of the previous version into the bar's store;
kvdump lists what the store holds, for people or, as JSON, for scripts;
kvimport fills the store with the applications installed on the machine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/KelvantoPackageStrip.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libpng and librsvg are loaded at run time, when the first icon of their kind is read, so
# shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libpng16-16, librsvg2-2")
# The session script starts a window manager when one is there; Debian's default fonts have no
# Japanese, Chinese or Korean characters; lxmenu-data's desktop-directories files translate the
# titles of the menus kvimport makes; xdg-utils's xdg-open opens the documents items name.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "x-window-manager, fonts-noto-cjk, lxmenu-data, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
