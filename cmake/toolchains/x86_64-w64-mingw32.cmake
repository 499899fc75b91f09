# Cross build of our programs for 64-bit Windows. Programs built with it run on Windows or under
# Wine.
include(${CMAKE_CURRENT_LIST_DIR}/x86_64-w64-mingw32-compilers.cmake)

# The runtime libraries of the compiler are linked in, so the programs run without the mingw
# DLLs beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Test discovery, the tests and other build-time runs of the programs go through Wine, by a script
# that tries again when Wine fails to start a program.
find_program(LINKDESK_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(LINKDESK_WINE64 NAMES wine64)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/run-under-wine.sh ${LINKDESK_WINE64})
