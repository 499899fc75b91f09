#!/usr/bin/env bash
# Builds Linkdesk and starts it against the station simulator on this machine: a demo playlist on
# 127.0.0.1 at a free port, with a fresh random password for each run. The simulator stops when
# Linkdesk exits. Arguments are passed on to Linkdesk.
#
# Linkdesk runs portable from build/bin (no uid.ini there), so build/bin is also its data folder:
# the settings.ini written here holds the password in the older plain form, and Linkdesk stores
# it protected when it exits.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/station-sim.sh
scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target linkdesk takebooth bass_vst vst-probe vst-host station-sim

program_folder=build/bin
simulator=build/tools/station-sim/station-sim
user=presenter

work=$(mktemp -d)
sim_pid=""
stop_simulator() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_simulator EXIT

# The password reaches the simulator through a private file, never its command line (ps).
umask 077
password=$(head -c 24 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')
printf '%s\n' "$password" >"$work/pass"
start_station_sim "$simulator" "$work/simulator.log" --user "$user" --pass-file "$work/pass" \
  --speed 10 || exit 1
rm -f "$work/pass"

write_station_settings "$program_folder/settings.ini" "$port" "$user" "$password"
echo "run.sh: station simulator at http://127.0.0.1:$port (log: $work/simulator.log)"

status=0
"$program_folder/linkdesk" "$@" || status=$?
exit "$status"
