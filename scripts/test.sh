#!/usr/bin/env bash
# Sets everything up, builds (with every benchmark, built but not run), runs every test and checks
# the Debian package; then the core tests once more under AddressSanitizer with
# UndefinedBehaviorSanitizer, the fuzz targets built with clang (not run), and the core tests
# cross-built for Windows under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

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

scripts/windows-test.sh
