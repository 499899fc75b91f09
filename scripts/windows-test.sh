#!/usr/bin/env bash
# Cross-builds Linkdesk and its tests for 64-bit Windows with mingw-w64 (Qt for Windows first, from
# Debian's sources, once per machine), runs the tests under Wine, builds the installer and proves
# it under Wine. Installs the cross compiler, Wine and NSIS itself: the Linux build needs none of
# them. Needs the Linux build's station simulator (build/tools/station-sim/station-sim).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 googletest dpkg-dev \
  qt6-base-dev qt6-base-dev-tools nsis librsvg2-bin xvfb xdotool imagemagick

# A private Wine prefix, so no state of another run or user is reused; no window system and no
# debug chatter.
export WINEPREFIX="${WINEPREFIX:-$PWD/build-win/wineprefix}"
export WINEDEBUG=-all
unset DISPLAY

# The Windows libraries are built once per machine, outside the working copy, so that every clone
# and every later run on this machine uses them; LINKDESK_WINDOWS_DEPS names another place. One run
# at a time builds them.
deps="$(realpath -m "${LINKDESK_WINDOWS_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/linkdesk/windows-deps}")"
mkdir -p "$(dirname "$deps")"
exec {deps_lock}>"$deps.lock"
flock "$deps_lock"
scripts/windows-deps.sh "$deps"
scripts/windows-qt.sh "$deps"
flock -u "$deps_lock"

# One Wine session for the whole run (the build's test discovery included), started with its output
# going nowhere: Wine's long-lived service processes keep the standard handles of the program that
# started them, and ctest would wait for them to let go of a test's output.
mkdir -p "$WINEPREFIX"
/usr/lib/wine/wineserver64 -p >/dev/null 2>&1
/usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
trap '/usr/lib/wine/wineserver64 -k >/dev/null 2>&1 || true' EXIT

jobs=$(nproc)
# Optimised as the Linux build, without debug information: with it the test programs come to
# 150 MB each, which mingw's linker is slow to write, and the installer strips it anyway.
cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/x86_64-w64-mingw32.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DLINKDESK_WERROR=ON -DLINKDESK_WINDOWS_DEPS="$deps" \
  -DLINKDESK_HOST_STATION_SIM="$PWD/build/tools/station-sim/station-sim"
cmake --build build-win -j "$jobs"
# A hang guard per test, far above any test's time. A test that timed out runs once more: under
# load a Wine service started during a test has been seen keeping the test's output open after
# it passed; a test that really hangs times out twice and fails.
ctest --test-dir build-win --output-on-failure -j "$jobs" --timeout 300 --repeat after-timeout:2

scripts/windows-installer.sh build-win
scripts/windows-install-check.sh build-win build/tools/station-sim/station-sim
