#!/usr/bin/env bash
# Installs the cross compiler, Wine and NSIS, and cross-builds the Windows libraries (expat, libFLAC,
# then Qt) into build-win-deps: all that the Windows build and its tests need before they start.
# Each library is built once per machine and version, so a second run does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-packages.sh g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 googletest dpkg-dev \
  qt6-base-dev qt6-base-dev-tools nsis librsvg2-bin xvfb xdotool imagemagick
scripts/windows-deps.sh build-win-deps
scripts/windows-qt.sh build-win-deps
