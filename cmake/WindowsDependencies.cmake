# The Windows build links the system's own libraries, and expat and libFLAC cross-built from
# Debian's source packages by scripts/windows-deps.sh into LINKDESK_WINDOWS_DEPS. GoogleTest is
# built from Debian's source package with the cross compiler. Qt for Windows is not part of the
# cross build.
if(LINKDESK_BUILD_GUI)
  message(FATAL_ERROR "The Windows cross build has no Qt: configure with -DLINKDESK_BUILD_GUI=OFF")
endif()

set(LINKDESK_WINDOWS_DEPS ${PROJECT_SOURCE_DIR}/build-win-deps CACHE PATH
    "Prefix of the cross-built expat and libFLAC (scripts/windows-deps.sh)")
if(NOT EXISTS ${LINKDESK_WINDOWS_DEPS}/include/expat.h)
  message(FATAL_ERROR "No cross-built libraries in ${LINKDESK_WINDOWS_DEPS}: run "
                      "scripts/windows-deps.sh ${LINKDESK_WINDOWS_DEPS} first")
endif()
# The toolchain searches only below its roots.
list(APPEND CMAKE_FIND_ROOT_PATH ${LINKDESK_WINDOWS_DEPS})
find_package(expat CONFIG REQUIRED)
# libFLAC's own package file asks for Ogg even when built without it, so it is described here.
add_library(FLAC::FLAC STATIC IMPORTED)
set_target_properties(FLAC::FLAC PROPERTIES
  IMPORTED_LOCATION ${LINKDESK_WINDOWS_DEPS}/lib/libFLAC.a
  INTERFACE_INCLUDE_DIRECTORIES ${LINKDESK_WINDOWS_DEPS}/include
  INTERFACE_COMPILE_DEFINITIONS FLAC__NO_DLL
  # Built with the stack protector, whose helpers live in libssp on mingw-w64.
  INTERFACE_LINK_LIBRARIES ssp)

if(LINKDESK_BUILD_TESTS)
  set(LINKDESK_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${LINKDESK_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  include(GoogleTest)
  # The loopback test servers: cpp-httplib's single header, over Winsock.
  add_library(httplib::httplib INTERFACE IMPORTED)
  target_include_directories(httplib::httplib INTERFACE ${LINKDESK_WINDOWS_DEPS}/include)
  target_link_libraries(httplib::httplib INTERFACE ws2_32)
endif()
