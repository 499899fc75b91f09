# Fetches Debian source packages through a private apt configuration (its own source list, package
# lists and cache under a work folder), so the machine's apt sources and state stay untouched.
# Sourced by the scripts that cross-build the Windows dependencies:
#   fetch_debian_sources WORK PACKAGE[=VERSION]...
# unpacks each package's source into WORK/src. apt checks each file against the signed archive
# index, which is why dpkg-source's warning about the packages' own signatures (no Debian keyring
# here) does not matter.
fetch_debian_sources() {
  local work="$1"
  shift
  mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources" \
    "$work/src"
  # The machine's own archives (its sources.list and sources.list.d, where apt's configuration
  # puts them), each "deb" entry turned into "deb-src", so the sources come from the mirror the
  # machine already uses.
  local machine_list machine_parts
  eval "$(apt-config shell machine_list Dir::Etc::SourceList/f machine_parts Dir::Etc::SourceParts/d)"
  shopt -s nullglob
  local one_line_files=("$machine_parts"*.list)
  [[ -f "$machine_list" ]] && one_line_files=("$machine_list" "${one_line_files[@]}")
  local deb822_files=("$machine_parts"*.sources)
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
    echo "$(basename "$0"): apt's configuration ($machine_list, $machine_parts) names no deb archive" >&2
    return 1
  fi
  : >"$work/apt/empty.list"
  local apt_options=(
    -o Dir::Etc::SourceList="$work/apt/empty.list"
    -o Dir::Etc::SourceParts="$work/apt/sources"
    -o Dir::State::Lists="$work/apt/lists"
    -o Dir::Cache="$work/apt/cache"
    -o APT::Sandbox::User=root
  )
  apt-get "${apt_options[@]}" update
  local package
  for package in "$@"; do
    # The version asked for, else the newest source; when a mirror lacks it, the one of the
    # release itself.
    (cd "$work/src" &&
      { apt-get "${apt_options[@]}" source "$package" ||
        apt-get "${apt_options[@]}" source "${package%%=*}" ||
        apt-get "${apt_options[@]}" source "${package%%=*}/bookworm"; })
  done
}
