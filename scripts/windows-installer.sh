#!/usr/bin/env bash
# Builds the Windows installer from the Windows cross build: scripts/windows-installer.sh [build],
# default build-win. The program folder is laid out by `cmake --install` in <build>/setup/program
# and packed by NSIS into <build>/linkdesk-<version>-setup.exe; the lists of its files, which the
# installer installs and the uninstaller removes one by one, are made from that folder.
set -euo pipefail
cd "$(dirname "$0")/.."

build="$(realpath "${1:-build-win}")"
setup="$build/setup"
program="$setup/program"
rm -rf "$setup"
cmake --install "$build" --prefix "$program" --strip
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"

windows_path() { printf '%s' "${1//\//\\}"; }
: >"$setup/install-files.nsh"
: >"$setup/uninstall-files.nsh"
while IFS= read -r -d '' folder; do
  relative="${folder#"$program"}"
  printf 'SetOutPath "$INSTDIR%s"\n' "$(windows_path "$relative")" >>"$setup/install-files.nsh"
  while IFS= read -r -d '' file; do
    printf 'File "%s"\n' "$file" >>"$setup/install-files.nsh"
    printf 'Delete "$INSTDIR%s"\n' "$(windows_path "${file#"$program"}")" >>"$setup/uninstall-files.nsh"
  done < <(find "$folder" -mindepth 1 -maxdepth 1 -type f -print0 | sort -z)
done < <(find "$program" -type d -print0 | sort -z)
# Subfolders after their contents, the deepest first.
while IFS= read -r -d '' folder; do
  printf 'RMDir "$INSTDIR%s"\n' "$(windows_path "${folder#"$program"}")" >>"$setup/uninstall-files.nsh"
done < <(find "$program" -mindepth 1 -type d -print0 | sort -rz)

makensis -V2 -DVERSION="$version" -DOUTFILE="$build/linkdesk-$version-setup.exe" \
  -DINSTALL_FILES="$setup/install-files.nsh" -DUNINSTALL_FILES="$setup/uninstall-files.nsh" \
  data/windows/linkdesk.nsi
echo "windows-installer.sh: $build/linkdesk-$version-setup.exe"
