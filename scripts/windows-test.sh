#!/usr/bin/env bash
# Cross-builds the core and its tests for 64-bit Windows with mingw-w64 and runs the tests under
# Wine. Installs the cross compiler and Wine itself: the Linux build needs neither.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 googletest dpkg-dev

# A private Wine prefix, so no state of another run or user is reused; no window system and no
# debug chatter.
export WINEPREFIX="${WINEPREFIX:-$PWD/build-win/wineprefix}"
export WINEDEBUG=-all
unset DISPLAY

scripts/windows-deps.sh build-win-deps

# One Wine session for the whole run (the build's test discovery included), started with its output
# going nowhere: Wine's long-lived service processes keep the standard handles of the program that
# started them, and ctest would wait for them to let go of a test's output.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver64 -p >/dev/null 2>&1
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
trap '/usr/lib/wine/wineserver64 -k >/dev/null 2>&1 || true' EXIT

jobs=$(nproc)
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINKDESK_BUILD_GUI=OFF -DLINKDESK_WERROR=ON \
  -DLINKDESK_HOST_STATION_SIM="$PWD/build/tools/station-sim/station-sim"
cmake --build build-win -j "$jobs"
# A hang guard per test, far above any test's time. A test that timed out runs once more: under
# load a Wine service started during a test has been seen keeping the test's output open after
# it passed; a test that really hangs times out twice and fails.
ctest --test-dir build-win --output-on-failure -j "$jobs" --timeout 300 --repeat after-timeout:2
