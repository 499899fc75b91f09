# One INTERFACE target carries the language level, warnings and sanitizer switches;
# every target of the project links it.
add_library(linkdesk_build_settings INTERFACE)
target_compile_features(linkdesk_build_settings INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
target_compile_options(linkdesk_build_settings INTERFACE -Wall -Wextra)

# The platform layer of the core: one folder per operating system, chosen here.
if(WIN32)
  set(LINKDESK_PLATFORM windows)
  # Windows 7 API level, wide-character Windows calls, no min/max macros.
  target_compile_definitions(linkdesk_build_settings INTERFACE
    _WIN32_WINNT=0x0601 UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
else()
  set(LINKDESK_PLATFORM linux)
endif()
if(LINKDESK_WERROR)
  target_compile_options(linkdesk_build_settings INTERFACE -Werror)
endif()

if(LINKDESK_SANITIZE)
  set(_flags "")
  foreach(_s IN LISTS LINKDESK_SANITIZE)
    list(APPEND _flags "-fsanitize=${_s}")
  endforeach()
  list(APPEND _flags -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_compile_options(linkdesk_build_settings INTERFACE ${_flags})
  target_link_options(linkdesk_build_settings INTERFACE ${_flags})
endif()
