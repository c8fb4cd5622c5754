#!/usr/bin/env bash
# Runs a benchmark that opens windows on the desktop users have, a display
# with a window manager (openbox), and on a bare display beside it: the
# toolkit does more work under a window manager, and only that figure tells
# what a user waits.
#   bench/run-desktop.sh DISPLAY_NUMBER OUT_PREFIX BENCHMARK [ARGS...]
# writes OUT_PREFIX.openbox.json and OUT_PREFIX.bare.json (Google Benchmark's
# JSON; the tables' loading writes to standard output, so the console report
# is not kept) and prints each benchmark's real time and counters, one line
# per benchmark and desktop, with the machine's load average beside them.
set -uo pipefail
self=$(readlink -f "$0")

# The benchmark under a window manager of its own, started and seen to run
# before the benchmark opens its first window (run inside xvfb-run).
if [ "${1:-}" = --under-openbox ]; then
  shift
  out=$1
  shift
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  tries=0
  until wmctrl -m >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ $tries -gt 300 ] || ! kill -0 $wm 2>/dev/null; then
      echo "openbox did not start" >&2
      kill $wm 2>/dev/null
      exit 1
    fi
    sleep 0.1
  done
  "$@" --benchmark_out="$out" --benchmark_out_format=json >/dev/null
  rc=$?
  kill $wm 2>/dev/null
  wait $wm 2>/dev/null
  exit $rc
fi

if [ $# -lt 3 ]; then
  echo "usage: $0 DISPLAY_NUMBER OUT_PREFIX BENCHMARK [ARGS...]" >&2
  exit 2
fi
display=$1 prefix=$2
shift 2
for tool in xvfb-run openbox wmctrl python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is missing (tools/install-deps.sh)" >&2; exit 1; }
done


screen=(-n "$display" -s "-screen 0 1280x1024x24")
rc=0
for desktop in openbox bare; do
  out=$prefix.$desktop.json
  rm -f "$out"
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  if [ $desktop = openbox ]; then
    xvfb-run "${screen[@]}" bash "$self" --under-openbox "$out" "$@" || rc=1
  else
    xvfb-run "${screen[@]}" "$@" --benchmark_out="$out" --benchmark_out_format=json >/dev/null || rc=1
  fi
  python3 - "$out" "$desktop" "$load" <<'EOF'
import json, sys
path, desktop, load = sys.argv[1:]
try:
    runs = json.load(open(path))["benchmarks"]
except (OSError, ValueError, KeyError) as e:
    print(f"{desktop}: no results ({e})")
    sys.exit(0)
skip = {"name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
        "real_time", "cpu_time", "time_unit", "family_index", "per_family_instance_index",
        "aggregate_name", "aggregate_unit"}
for b in runs:
    counters = " ".join(f"{k}={v:.4g}" for k, v in b.items() if k not in skip and isinstance(v, (int, float)))
    print(f"{desktop:8} load {load}  {b['name']:55} {b['real_time']:10.2f} {b['time_unit']}  {counters}")
EOF
done
exit $rc
