# The Windows build links the system's own libraries, and expat and libFLAC cross-built from
# Debian's source packages by scripts/windows-deps.sh into LINKDESK_WINDOWS_DEPS, and, for the
# program, Qt cross-built by scripts/windows-qt.sh into the same prefix, whose build tools (moc,
# rcc, uic) are the machine's own Qt's. GoogleTest is built from Debian's source package with the
# cross compiler.

set(LINKDESK_WINDOWS_DEPS ${PROJECT_SOURCE_DIR}/build-win-deps CACHE PATH
    "Prefix of the cross-built expat and libFLAC (scripts/windows-deps.sh)")
if(NOT EXISTS ${LINKDESK_WINDOWS_DEPS}/include/expat.h)
  message(FATAL_ERROR "No cross-built libraries in ${LINKDESK_WINDOWS_DEPS}: run "
                      "scripts/windows-deps.sh ${LINKDESK_WINDOWS_DEPS} first")
endif()
# The toolchain searches only below its roots.
list(APPEND CMAKE_FIND_ROOT_PATH ${LINKDESK_WINDOWS_DEPS})
find_package(expat CONFIG REQUIRED)
if(LINKDESK_BUILD_GUI)
  if(NOT EXISTS ${LINKDESK_WINDOWS_DEPS}/lib/cmake/Qt6/Qt6Config.cmake)
    message(FATAL_ERROR "No cross-built Qt in ${LINKDESK_WINDOWS_DEPS}: run "
                        "scripts/windows-qt.sh ${LINKDESK_WINDOWS_DEPS} first")
  endif()
  set(QT_HOST_PATH /usr CACHE PATH "Prefix of the Qt whose build tools the cross build runs")
  find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets)
  if(LINKDESK_BUILD_TESTS)
    find_package(Qt6 REQUIRED COMPONENTS Test)
  endif()
  # Programs run at build time and the tests find Qt's libraries (and Qt its plug-ins) where Qt
  # was installed.
  string(REPLACE "/" "\\" _qt_libraries "Z:${LINKDESK_WINDOWS_DEPS}/bin")
  set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPATH=${_qt_libraries}" ${CMAKE_CROSSCOMPILING_EMULATOR})
endif()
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
