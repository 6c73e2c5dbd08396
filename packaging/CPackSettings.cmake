# The Debian package: hakobune-okurijo_<version>_amd64.deb. Its library dependencies come
# from dpkg-shlibdeps; the fonts the print and the window use and the CUPS client tools
# are added by hand, since no library names them. It has no maintainer scripts: installing
# it starts and configures nothing.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hakobune-okurijo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${HAKOBUNE_DEVELOPER}")
set(CPACK_PACKAGE_CONTACT "${HAKOBUNE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HAKOBUNE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, cups-client, libqt6sql6-sqlite")
# Typing Japanese: Qt 6 carries only the ibus bridge; fcitx5 needs its Qt 6 module.
# The book's engines are Qt plugins, which dpkg-shlibdeps cannot see: SQLite for the
# desk's own book is needed; the PostgreSQL driver only for an office's shared book.
# Qt's own texts (standard buttons, the command line's help) in Japanese come from Qt's
# translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fcitx5-frontend-qt6 | ibus, libqt6sql6-psql, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups, printer-driver-cups-pdf")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prints freight-collect waybills on an office printer")
# The extended description; CPack puts the summary above it and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "ハコブネ送り状印刷 fills in a carrier's pre-printed freight-collect (着払)
waybill on an ordinary office printer through CUPS. The operator types the
destination and the sender, checks them, sees them laid over a picture of
the blank waybill, and prints them character by character at exact
millimetre positions on the real form.")
include(CPack)
