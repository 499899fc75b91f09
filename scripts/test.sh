#!/usr/bin/env bash
# Sets everything up, builds (with every benchmark, built but not run), runs every test and checks
# the Debian package; then the core tests once more under AddressSanitizer with
# UndefinedBehaviorSanitizer, the fuzz targets built with clang (not run), and the core tests
# cross-built for Windows under Wine. The Windows libraries build beside all that.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# The Windows libraries need nothing of the Linux build, and Qt takes the longest of all to build:
# they build beside the Linux build and tests at idle priority, in the processor time those leave.
# In a process group of their own, so that a failure here stops them too.
setsid chrt --idle 0 scripts/windows-prepare.sh >build-win-prepare.log 2>&1 &
windows_prepare=$!
trap 'kill -- -"$windows_prepare" 2>/dev/null || true' EXIT

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINKDESK_WERROR=ON \
  -DLINKDESK_BUILD_BENCHMARKS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/package-check.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLINKDESK_BUILD_GUI=OFF \
  -DLINKDESK_SANITIZE="address;undefined" -DLINKDESK_WERROR=ON
cmake --build build-asan -j "$jobs"
# Two plug-ins keep memory in code they load and unload themselves, which LeakSanitizer can't name
# (nor suppress): their tests run with memory errors checked but without leak detection.
plugin_leaks='LspCompressorBypass|VstEditorTest.EditorOpens'
ctest --test-dir build-asan -L core -E "$plugin_leaks" --output-on-failure -j "$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan -L core -R "$plugin_leaks" --output-on-failure -j "$jobs"

# The fuzz targets instrument the whole build, so they get a small one of their own: the core
# without the program or tests.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLINKDESK_BUILD_GUI=OFF -DLINKDESK_BUILD_TESTS=OFF -DLINKDESK_BUILD_FUZZERS=ON -DLINKDESK_WERROR=ON
cmake --build build-fuzz -j "$jobs" --target fuzzers

if ! wait "$windows_prepare"; then
  tail -n 50 build-win-prepare.log >&2
  echo "test.sh: preparing the Windows build failed; its whole log is build-win-prepare.log" >&2
  exit 1
fi
trap - EXIT
scripts/windows-test.sh
