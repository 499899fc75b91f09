# Installation: the program folder (both programs, the libraries and the helper they load at run
# time, the translations) goes whole into lib/linkdesk, where the programs find each other and
# their libraries as they do in build/bin. bin/linkdesk is a link to the program, and the desktop
# finds the entry, the icon and the metainfo in share/.
include(GNUInstallDirs)

set(LINKDESK_INSTALL_PROGRAM_DIR lib/linkdesk)

install(TARGETS linkdesk takebooth vst-probe vst-host
        RUNTIME DESTINATION ${LINKDESK_INSTALL_PROGRAM_DIR})
install(TARGETS bass_vst taglib_standin
        LIBRARY DESTINATION ${LINKDESK_INSTALL_PROGRAM_DIR} NAMELINK_SKIP)
if(EXISTS ${PROJECT_SOURCE_DIR}/Lang)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/Lang DESTINATION ${LINKDESK_INSTALL_PROGRAM_DIR})
endif()
# An installation identifier makes the data folder the user's own
# ($XDG_CONFIG_HOME/Quillmark/Linkdesk_1/): the program folder is not the user's to write.
install(FILES data/uid.ini DESTINATION ${LINKDESK_INSTALL_PROGRAM_DIR})

# bin/linkdesk: a relative link, so the installed tree can be moved (or unpacked anywhere).
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/install)
file(CREATE_LINK ../${LINKDESK_INSTALL_PROGRAM_DIR}/linkdesk ${PROJECT_BINARY_DIR}/install/linkdesk
     SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/install/linkdesk DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(data/${LINKDESK_APP_ID}.metainfo.xml
               ${PROJECT_BINARY_DIR}/install/${LINKDESK_APP_ID}.metainfo.xml @ONLY)
install(FILES data/${LINKDESK_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/install/${LINKDESK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/${LINKDESK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
