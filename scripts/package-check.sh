#!/usr/bin/env bash
# Builds the Debian package from a finished build folder (default: build), unpacks it into a
# clean prefix and checks it there: its Depends are installed packages of this machine, the
# desktop entry and the metainfo validate, the program answers --version without a display, and
# a real start against the station simulator requests the playlist and quits cleanly on SIGTERM,
# keeping its files in the user's data folder.
#
# The package is unpacked with dpkg -x rather than installed with dpkg -i: that needs no root,
# leaves this machine's package database and /usr untouched, and checks the very tree dpkg -i
# would install (the package has no maintainer scripts).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/station-sim.sh
build=${1:-build}

fail() {
  echo "package-check: $*" >&2
  exit 1
}

(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$(ls "$build"/linkdesk_"$version"_*.deb)

work=$(mktemp -d)
sim_pid=""
program_pid=""
cleanup() {
  for pid in $program_pid $sim_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Every dependency (first of alternatives) is a package this machine has installed.
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libqt6widgets6* && $depends == *libcurl4* && $depends == *libebur128* && $depends == *qt6-qpa-plugins* &&
  $depends == *xdg-utils* ]] ||
  fail "unexpected Depends: $depends"
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
  name=$(awk '{print $1}' <<<"${entry%%|*}")
  dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed" ||
    fail "dependency $name is not an installed package"
done

root=$work/root
dpkg -x "$deb" "$root"
folder=$root/usr/lib/linkdesk
for file in linkdesk takebooth vst-probe vst-host libbass_vst.so libairvox_taglib.so uid.ini; do
  [ -f "$folder/$file" ] || fail "missing in the program folder: $file"
done
[ "$(readlink -f "$root/usr/bin/linkdesk")" = "$(readlink -f "$folder/linkdesk")" ] ||
  fail "usr/bin/linkdesk does not lead to the program"
if ldd "$folder/linkdesk" "$folder/takebooth" "$folder/libbass_vst.so" | grep -q "not found"; then
  fail "a library is not found"
fi
desktop-file-validate "$root/usr/share/applications/com.quillmark.Linkdesk.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.quillmark.Linkdesk.metainfo.xml" >/dev/null
[ -f "$root/usr/share/icons/hicolor/scalable/apps/com.quillmark.Linkdesk.svg" ] || fail "no icon"

# No display at all: Qt would end the program if it were asked for one.
answer=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/linkdesk" --version)
[ "$answer" = "Linkdesk $version" ] || fail "--version answered '$answer'"

# A real start from the unpacked tree against the simulator, in a private home.
mkdir -m 700 "$work/home" "$work/runtime"
printf 'linkdesk\n' >"$work/pass"
start_station_sim "$build/tools/station-sim/station-sim" "$work/sim.log" --user presenter \
  --pass-file "$work/pass" || fail "the station simulator did not start"

# uid.ini in the program folder makes the data folder the user's own.
data=$work/home/.config/Quillmark/Linkdesk_1
mkdir -p "$data"
write_station_settings "$data/settings.ini" "$port" presenter linkdesk
env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=offscreen "$root/usr/bin/linkdesk" >"$work/program.log" 2>&1 &
program_pid=$!
for _ in $(seq 1200); do
  grep -q "^GET getplaylist2 200" "$work/sim.log" && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
  sleep 0.05
done
grep -q "^GET getplaylist2 200" "$work/sim.log" || fail "the program never fetched the playlist"
kill -TERM "$program_pid"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
[ -f "$data/windowpos.ini" ] || fail "no windowpos.ini in the user's data folder"
[ ! -e "$folder/settings.ini" ] || fail "the program wrote into its program folder"
echo "package-check: $(basename "$deb") is fine"
