#!/usr/bin/env bash
# Cross-builds the libraries the Windows core links beside the system's own (expat, libFLAC) and
# takes the single-header HTTP server the Windows tests use (cpp-httplib), all from Debian's source
# packages, into one prefix: scripts/windows-deps.sh [prefix], default build-win-deps.
#
# The source packages come through a private apt configuration (its own source list, package
# lists and cache under the prefix), so the machine's apt sources and state stay untouched. apt
# checks each file against the signed archive index, which is why dpkg-source's warning about the
# packages' own signatures (no Debian keyring here) does not matter.
set -euo pipefail
cd "$(dirname "$0")/.."

prefix="$(realpath -m "${1:-build-win-deps}")"
toolchain="$PWD/cmake/toolchains/x86_64-w64-mingw32.cmake"
packages=(expat flac cpp-httplib)
stamp="$prefix/.built-$(IFS=-; echo "${packages[*]}")"
[[ -e "$stamp" ]] && exit 0

work="$prefix/work"
rm -rf "$work"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources" "$work/src"
# The machine's own archives (its sources.list and sources.list.d, where apt's configuration puts
# them), each "deb" entry turned into "deb-src", so the sources come from the mirror the machine
# already uses.
eval "$(apt-config shell machine_list Dir::Etc::SourceList/f machine_parts Dir::Etc::SourceParts/d)"
shopt -s nullglob
one_line_files=("$machine_parts"*.list)
[[ -f "$machine_list" ]] && one_line_files=("$machine_list" "${one_line_files[@]}")
deb822_files=("$machine_parts"*.sources)
shopt -u nullglob
if ((${#one_line_files[@]})); then
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "${one_line_files[@]}" \
    >"$work/apt/sources/machine-src.list"
fi
if ((${#deb822_files[@]})); then
  # One stanza per paragraph: those whose Types include "deb" are kept with Types "deb-src".
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
    {
      lines = split($0, line, "\n"); binary = 0; stanza = ""
      for (i = 1; i <= lines; i++) {
        if (tolower(line[i]) ~ /^types:/ && (" " substr(line[i], 7) " ") ~ /[[:space:]]deb[[:space:]]/) {
          binary = 1; line[i] = "Types: deb-src"
        }
        stanza = stanza line[i] "\n"
      }
      if (binary) print stanza
    }' "${deb822_files[@]}" >"$work/apt/sources/machine-src.sources"
fi
if ! grep -qs '^\(deb-src\|Types: deb-src\)' "$work/apt/sources/"*; then
  echo "windows-deps.sh: apt's configuration ($machine_list, $machine_parts) names no deb archive" >&2
  exit 1
fi
: >"$work/apt/empty.list"
apt_options=(
  -o Dir::Etc::SourceList="$work/apt/empty.list"
  -o Dir::Etc::SourceParts="$work/apt/sources"
  -o Dir::State::Lists="$work/apt/lists"
  -o Dir::Cache="$work/apt/cache"
  -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update
cd "$work/src"
for package in "${packages[@]}"; do
  # The newest source first; when a mirror lacks it, the one of the release itself.
  apt-get "${apt_options[@]}" source "$package" ||
    apt-get "${apt_options[@]}" source "$package/bookworm"
done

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
