# Shell helpers for scripts that run Linkdesk against the station simulator; source this file.

# start_station_sim SIMULATOR LOG [simulator options...]: starts the simulator on 127.0.0.1 at a
# free port and waits for its first line, which names the port. Sets sim_pid and port.
start_station_sim() {
  local simulator=$1 log=$2 first
  shift 2
  "$simulator" --listen 127.0.0.1 --port 0 "$@" >"$log" 2>&1 &
  sim_pid=$!
  port=""
  for _ in $(seq 200); do
    first=$(head -n 1 "$log")
    if [[ $first == *"listening on"* ]]; then
      port=${first##*:}
      return 0
    fi
    if ! kill -0 "$sim_pid" 2>/dev/null; then
      cat "$log" >&2
      return 1
    fi
    sleep 0.05
  done
  echo "the station simulator did not start" >&2
  return 1
}

# write_station_settings FILE PORT USER PASSWORD: a settings.ini for the simulator at
# 127.0.0.1:PORT, the password in the older plain form (Linkdesk stores it protected on exit).
write_station_settings() {
  printf "object TSettings\r\n  Server = '127.0.0.1'\r\n  Port = %s\r\n  User = '%s'\r\n  Pass = '%s'\r\nend\r\n" \
    "$2" "$3" "$4" >"$1"
}
