#!/usr/bin/env bash
# Runs a Windows program under Wine: run-under-wine.sh WINE PROGRAM [ARGUMENT...].
# Now and then Wine fails to start a program at all: it ends at once with an error status before
# the program wrote anything. Such a start is reported and tried again; a run that got as far as
# writing anything counts as it ended. Standard error passes through as it comes.
set -uo pipefail
wine=$1
shift
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2 3; do
  "$wine" "$@" | tee "$output"
  status=${PIPESTATUS[0]}
  if ((status == 0)) || [[ -s $output ]]; then
    exit "$status"
  fi
  echo "run-under-wine: Wine ended with status $status before the program wrote anything" \
    "(attempt $attempt of 3)" >&2
done
exit "$status"
