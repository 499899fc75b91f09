#!/usr/bin/env bash
# Proves the Windows installer under Wine, as a user would meet it: installs silently for all
# users and removes it again, then installs for the current user into a fresh private Wine prefix
# and runs the installed linkdesk.exe on a private X server against this machine's station
# simulator: first with no server (an empty playlist), then with the simulator, whose log must
# show the playlist request and whose playlist must change the playlist area of the window.
# Each run is closed the way Windows closes a program (WM_CLOSE, by taskkill), which must write
# the configuration into the data folder that uid.ini selects. Last, the uninstaller removes the
# program folder and leaves the data folder alone.
#   scripts/windows-install-check.sh [windows build] [station simulator]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/station-sim.sh

build="$(realpath "${1:-build-win}")"
simulator="$(realpath "${2:-build/tools/station-sim/station-sim}")"
setups=("$build"/linkdesk-*-setup.exe)
setup="${setups[0]}"
work="$build/install-check"
rm -rf "$work"
mkdir -p "$work"
export WINEPREFIX="$work/wineprefix"
export WINEDEBUG=-all
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

fail() {
  echo "windows-install-check: $*" >&2
  exit 1
}
# wait_for SECONDS COMMAND...: polls the command every half second until it succeeds.
wait_for() {
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 2))); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}

sim_pid=""
xvfb_pid=""
cleanup() {
  [[ -n "$sim_pid" ]] && kill "$sim_pid" 2>/dev/null
  "$wineserver" -k >/dev/null 2>&1 || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
  return 0
}
trap cleanup EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 -u "$display_fd" display_number || fail "the X server did not start"
export DISPLAY=":$display_number"

mkdir -p "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1
"$wine" wineboot --init >/dev/null 2>&1
user_folder="$WINEPREFIX/drive_c/users/$(whoami)"

# For all users: the program folder in Program Files, uid.ini naming the all-users data folder.
"$wine" "$setup" /S /AllUsers
all_users_program="$WINEPREFIX/drive_c/Program Files/Quillmark/Linkdesk"
[[ -f "$all_users_program/linkdesk.exe" ]] || fail "no linkdesk.exe in $all_users_program"
grep -q '^Allusers=A' "$all_users_program/uid.ini" || fail "uid.ini of an all-users installation: $(cat "$all_users_program/uid.ini")"
"$wine" "$all_users_program/uninstall.exe" /S
wait_for 60 test ! -e "$all_users_program" || fail "the uninstaller left $all_users_program"

# For the current user.
"$wine" "$setup" /S /CurrentUser
program="$user_folder/AppData/Local/Programs/Quillmark/Linkdesk"
data="$user_folder/AppData/Roaming/Quillmark/Linkdesk_1"
for file in linkdesk.exe airvox_taglib.dll Qt6Widgets.dll platforms/qwindows.dll \
  styles/qwindowsvistastyle.dll Lang/De uid.ini uninstall.exe; do
  [[ -e "$program/$file" ]] || fail "the installation lacks $file"
done
grep -q '^UID=1' "$program/uid.ini" || fail "uid.ini: $(cat "$program/uid.ini")"
! grep -q '^Allusers=A' "$program/uid.ini" || fail "uid.ini of a per-user installation names all users"
[[ -f "$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Linkdesk.lnk" ]] ||
  fail "no Start-menu entry"

# run_linkdesk NAME PORT: runs the installed program against 127.0.0.1:PORT until its window has
# shown the playlist for a while, saves a picture of the screen as NAME.png and closes the program
# by WM_CLOSE; checks that it wrote its configuration.
run_linkdesk() {
  local name=$1 port=$2 pid
  mkdir -p "$data"
  write_station_settings "$data/settings.ini" "$port" presenter "$password"
  # The window's place, so that the pictures of both runs show the same area.
  printf '[]\r\nX=0\r\nY=0\r\nW=800\r\nH=600\r\nS=0\r\n' >"$data/windowpos.ini"
  touch -d '1 minute ago' "$work/before-$name"
  "$wine" "$program/linkdesk.exe" >"$work/$name.log" 2>&1 &
  pid=$!
  wait_for 60 xdotool search --name '^Linkdesk$' >/dev/null || fail "$name: no window"
  if [[ -n "$sim_pid" ]]; then
    wait_for 30 grep -q 'getplaylist2 200' "$work/simulator.log" || fail "$name: no playlist request"
  fi
  # A few refreshes of the window.
  sleep 4
  import -window root "$work/$name.png"
  "$wine" taskkill /im linkdesk.exe >/dev/null 2>&1
  wait_for 30 bash -c "! kill -0 $pid 2>/dev/null" || fail "$name: WM_CLOSE did not end the program"
  for file in system.ini windowpos.ini settings.ini; do
    [[ "$data/$file" -nt "$work/before-$name" ]] || fail "$name: $file was not written on close"
  done
  grep -q "Pass = '$password'" "$data/settings.ini" && fail "$name: the password was stored plain"
  return 0
}

password=$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
# No server at this port: the listening socket of a simulator that has stopped.
start_station_sim "$simulator" "$work/no-simulator.log" --user presenter --pass "$password"
kill "$sim_pid"
wait "$sim_pid" 2>/dev/null || true
sim_pid=""
run_linkdesk empty "$port"

printf '%s\n' "$password" >"$work/pass"
start_station_sim "$simulator" "$work/simulator.log" --user presenter --pass-file "$work/pass"
run_linkdesk playlist "$port"

# The playlist area: below the tool bar, inside the window placed at 0,0.
differing=$(compare -metric AE -fuzz 10% -extract 760x400+20+120 "$work/empty.png" \
  "$work/playlist.png" null: 2>&1 || true)
((${differing%% *} > 2000)) || fail "the playlist area looks as it does without a playlist ($differing pixels differ)"
echo "windows-install-check: the playlist area differs in $differing pixels from an empty window's"

"$wine" "$program/uninstall.exe" /S
wait_for 60 test ! -e "$program" || fail "the uninstaller left $program"
[[ -f "$data/settings.ini" && -f "$data/system.ini" ]] || fail "the uninstaller removed the data folder"
[[ ! -e "$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Linkdesk.lnk" ]] ||
  fail "the uninstaller left the Start-menu entry"
echo "windows-install-check: installed, ran against the simulator, closed and uninstalled"
