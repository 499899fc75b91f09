# The widget tests that need no Linux piece, on the offscreen platform (gui_main sets it) under
# Wine. Left out: the recorder's and the settings dialog's (a PulseAudio server), the chain
# windows' (the scripted VST library is a Linux library), the program's start and end as a process
# (POSIX process control), the quit on signals (POSIX signals) and the tag library's load failures
# (Linux loader messages).
add_executable(linkdesk_gui_tests gui_main.cpp
  util/ui/DpiScalingTest.cpp
  util/ui/QtUiDispatcherTest.cpp
  config/window/DKPosSaveTest.cpp
  config/window/ViewColumnsTest.cpp
  effects/ui/CompressorGainDSPFrmTest.cpp
  effects/ui/DKConfirmCheckBoxTest.cpp
  effects/ui/DKTrackBarTest.cpp
  effects/ui/EffectWindowPlacementTest.cpp
  effects/ui/EffectWindowsFixture.cpp
  effects/ui/EqDSPFrmTest.cpp
  effects/ui/LBarTest.cpp
  effects/ui/TBarTest.cpp
  app/MainFrmCommandsTest.cpp
  app/MainFrmConnectionTest.cpp
  app/MainFrmFixture.cpp
  app/MainFrmKeyboardTest.cpp
  app/MainFrmLayoutTest.cpp
  app/MainFrmRefreshTest.cpp
  app/MainFrmUploadTest.cpp
  app/PicturesTest.cpp
  app/TPlaylistModelTest.cpp
  app/TrackFollowTest.cpp
  app/TVirtualTreePlaylistTest.cpp
  app/platform/windows/MainFrmRecorderTest.cpp
  app/platform/windows/MainFrmSessionEndTest.cpp
  app/platform/windows/EndOfSession.cpp
)
set_target_properties(linkdesk_gui_tests PROPERTIES AUTOMOC ON)
# The recorder the record button starts is the station's takebooth.exe; the tests use a stand-in.
add_executable(recorder_stand_in app/platform/windows/RecorderStandIn.cpp)
target_link_libraries(recorder_stand_in PRIVATE linkdesk_build_settings)
target_link_options(recorder_stand_in PRIVATE -municode)
target_compile_definitions(linkdesk_gui_tests PRIVATE
  LINKDESK_RECORDER_STAND_IN="$<TARGET_FILE:recorder_stand_in>")
add_dependencies(linkdesk_gui_tests recorder_stand_in)
target_link_libraries(linkdesk_gui_tests PRIVATE linkdesk_test_support linkdesk_app Qt6::Test)
# The loopback test servers bring in windows.h, whose window-manager part (not used here) defines
# MB_OK and its kind as macros over the message box's own names.
target_compile_definitions(linkdesk_gui_tests PRIVATE NOUSER)
set_source_files_properties(app/platform/windows/EndOfSession.cpp TARGET_DIRECTORY linkdesk_gui_tests
  PROPERTIES COMPILE_OPTIONS -UNOUSER)
# The font the layouts are measured in: Debian's DejaVu, through Wine's drive for the host's root.
target_compile_definitions(linkdesk_gui_tests PRIVATE
  LINKDESK_TEST_FONT_DIR="Z:/usr/share/fonts/truetype/dejavu")
gtest_discover_tests(linkdesk_gui_tests DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
  PROPERTIES LABELS gui
  ENVIRONMENT "LINKDESK_STATION_SIM=${LINKDESK_HOST_STATION_SIM}")
