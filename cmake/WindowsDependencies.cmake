# The Windows build links only the system's own libraries; GoogleTest is built from Debian's
# source package with the cross compiler. Qt for Windows is not part of the cross build.
if(LINKDESK_BUILD_GUI)
  message(FATAL_ERROR "The Windows cross build has no Qt: configure with -DLINKDESK_BUILD_GUI=OFF")
endif()
if(LINKDESK_BUILD_TESTS)
  set(LINKDESK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${LINKDESK_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(GoogleTest)
endif()
