#!/usr/bin/env bash
# How long the real program takes to end on SIGINT and SIGTERM while it
# reads the simulator's instruments: from the signal to the process's end,
# five times each. Prints one line per ending and the median of each
# signal; not a test (figures depend on the machine).
#   measure-endings.sh VANTOR SIMULATOR DEMO_DOCUMENT [COUNT]
set -uo pipefail
vantor=$1 simulator=$2 demo=$3 count=${4:-5}
artifacts=${TMPDIR:-/tmp}/measure-endings-artifacts
source "$(dirname "$0")/real-program.sh" endings
require_desktop xdotool
start_simulator
export COM1=$device
mkdir -p "$work/plant"
cp "$demo" "$work/plant/plant.qzid"
records() { cat "$work/plant"/QZ_Master_Log_000[123].txt 2>/dev/null | grep -c ' : '; }
reading() { [ "$(records)" -gt "$1" ]; }
# The figures mean little without the machine's load beside them.
load() { echo "load average: $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) cores"; }
load
for signal in INT TERM; do
  times=()
  for _ in $(seq "$count"); do
    start=$(records)
    "$program/Vantor" -nologo "$work/plant/plant.qzid" >"$work/out" 2>"$work/err" &
    pid=$!
    pids+=("$pid")
    # A record written first: the line works; then the signal, somewhere in
    # the line's round (a port's opening, a block's answer, a pause).
    wait_for 600 reading "$start" || fail "nothing recorded"
    sleep $((RANDOM % 3)).$((RANDOM % 10))
    t0=$(date +%s%N)
    kill -"$signal" "$pid"
    wait "$pid"
    t1=$(date +%s%N)
    ms=$(((t1 - t0) / 1000000))
    times+=("$ms")
    echo "SIG$signal: ${ms} ms"
    tail -n 2 "$activity" | grep -q "Application stop" || fail "SIG$signal: no stop line last"
  done
  printf 'SIG%s median: %s ms\n' "$signal" "$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((count + 1) / 2))p")"
done
load
exit $((failures > 0))
