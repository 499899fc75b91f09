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
scripts/setup.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target linkdesk takebooth bass_vst vst-probe station-sim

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
"$simulator" --listen 127.0.0.1 --port 0 --user "$user" --pass-file "$work/pass" --speed 10 \
  >"$work/simulator.log" 2>&1 &
sim_pid=$!

# Its first line names the port it chose.
port=""
for _ in $(seq 200); do
  first=$(head -n 1 "$work/simulator.log")
  if [[ $first == *"listening on"* ]]; then
    port=${first##*:}
    break
  fi
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    cat "$work/simulator.log" >&2
    exit 1
  fi
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "run.sh: the station simulator did not start" >&2
  exit 1
fi
rm -f "$work/pass"

printf "object TSettings\r\n  Server = '127.0.0.1'\r\n  Port = %s\r\n  User = '%s'\r\n  Pass = '%s'\r\nend\r\n" \
  "$port" "$user" "$password" >"$program_folder/settings.ini"
echo "run.sh: station simulator at http://127.0.0.1:$port (log: $work/simulator.log)"

status=0
"$program_folder/linkdesk" "$@" || status=$?
exit "$status"
