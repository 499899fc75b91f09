#!/usr/bin/env bash
# Cross-builds the libraries the Windows core links beside the system's own (expat, libFLAC) and
# takes the single-header HTTP server the Windows tests use (cpp-httplib), all from Debian's source
# packages, into one prefix: scripts/windows-deps.sh [prefix], default build-win-deps.
set -euo pipefail
cd "$(dirname "$0")/.."

prefix="$(realpath -m "${1:-build-win-deps}")"
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake"
packages=(expat flac cpp-httplib)
stamp="$prefix/.built-$(IFS=-; echo "${packages[*]}")"
[[ -e "$stamp" ]] && exit 0

work="$prefix/work"
rm -rf "$work"
# shellcheck source=lib/debian-sources.sh
source scripts/lib/debian-sources.sh
fetch_debian_sources "$work" "${packages[@]}"
cd "$work/src"

cross_configure() {
  local source="$1" build="$2"
  shift 2
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@"
}
build_and_install() {
  cmake --build "$1"
  cmake --install "$1"
}

cross_configure expat-*/expat build-expat -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
  -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF \
  -DEXPAT_BUILD_PKGCONFIG=OFF
# Debian's security patches test "XML_DTD == 1" as its autotools configuration defines it; CMake's
# configuration defines the name without a value.
sed -i 's/^#define XML_DTD$/#define XML_DTD 1/' build-expat/expat_config.h
build_and_install build-expat
cross_configure flac-*/ build-flac -DWITH_OGG=OFF -DBUILD_CXXLIBS=OFF -DBUILD_PROGRAMS=OFF \
  -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF -DBUILD_DOCS=OFF -DINSTALL_MANPAGES=OFF
build_and_install build-flac
install -D -m 644 cpp-httplib-*/httplib.h "$prefix/include/httplib.h"

rm -rf "$work"
touch "$stamp"
