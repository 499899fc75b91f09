# A Debian package of the installed tree (cpack -G DEB in the build folder). Its Depends are the
# shared libraries the programs link, found by dpkg-shlibdeps, and the run-time parts that no
# program links: Qt's platform plug-ins, its SVG icon plug-in and xdg-open (the plug-in folder
# links open the folder with it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME linkdesk)
set(CPACK_PACKAGE_VENDOR Quillmark)
set(CPACK_PACKAGE_CONTACT "Linkdesk maintainers <maintainers@linkdesk.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Linkdesk shows the live playlist of a remote station automation server, deletes and moves
tracks, records voice tracks with the presenter's microphone effects chain and inserts them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_LICENSE "${LINKDESK_LICENSE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "lsp-plugins-vst, x42-plugins, zam-plugins, dpf-plugins-vst")
include(CPack)
