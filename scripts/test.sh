#!/usr/bin/env bash
# Sets everything up, builds, and runs every test; then the core tests once more under
# AddressSanitizer with UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINKDESK_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLINKDESK_BUILD_GUI=OFF \
  -DLINKDESK_SANITIZE="address;undefined" -DLINKDESK_WERROR=ON
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan -L core --output-on-failure -j "$jobs"
