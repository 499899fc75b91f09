# The Windows program folder, as `cmake --install` lays it out: the program, the tag library
# stand-in, the Qt libraries and plug-ins it loads (Qt finds its plug-ins in the program's folder),
# the compiler's runtime libraries that Qt's need, and the translations. The installer
# (scripts/windows-installer.sh) packs this folder and writes uid.ini itself, by the user's choice
# of an installation for all users or for one.
install(TARGETS linkdesk taglib_standin RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
              ${LINKDESK_WINDOWS_DEPS}/bin/libstdc++-6.dll
              ${LINKDESK_WINDOWS_DEPS}/bin/libgcc_s_seh-1.dll
              ${LINKDESK_WINDOWS_DEPS}/bin/libwinpthread-1.dll
        DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Lang DESTINATION .)
