#!/usr/bin/env bash
# The real program with a damaged profile, and its logs: a profile of
# random bytes, one with a 50 MB line and a folder in its place each start
# the program with no box, are said once in the error log, and cost no more
# memory than a sound profile; then, with the simulator and the serial
# troubleshooting on, every line of the three logs begins with its stamp and
# a blank, and the serial log holds each record once.
#   vantor-logs-profile.sh VANTOR SIMULATOR DEMO_DOCUMENT ARTIFACT_DIR
set -uo pipefail
vantor=$1 simulator=$2 demo=$3 artifacts=$4

source "$(dirname "$0")/real-program.sh" logs-profile
require_desktop xdotool import openbox
# A desktop as users have one: the main window maximised, the menu in its
# place.
openbox >/dev/null 2>&1 &
pids+=($!)
errors=$program/QZ_Error_Log_W.txt
serial=$program/QZ_Ser_Comm_Log_W.txt
shot() { import -window root "$artifacts/$1.png" 2>/dev/null; }
main_window() { xdotool search --onlyvisible --name "^Vantor - " >/dev/null 2>&1; }

# Starts the program on the profile the function $1 makes; prints its peak
# resident memory in kB once its main window is up.
start_on_profile() {
  rm -rf "$errors"
  "$1"
  "$program/Vantor" -nologo >"$work/$1.out" 2>&1 &
  local pid=$!
  pids+=("$pid")
  wait_for 150 main_window || fail "$1: no main window"
  sleep 1
  shot "profile_$1"
  xdotool search --onlyvisible --name "Error" >/dev/null 2>&1 && fail "$1: a box is shown"
  awk '/VmHWM/ { print $2 }' "/proc/$pid/status"
  kill -TERM "$pid"
  wait_for 100 ended "$pid" || fail "$1: the program did not end on SIGTERM"
}
sound() { rm -rf "$HOME/.Vantor4"; printf '[Logs]\nSizeLimitMB=8\n' >"$HOME/.Vantor4"; }
random_bytes() { rm -rf "$HOME/.Vantor4"; head -c 20000 /dev/urandom >"$HOME/.Vantor4"; }
long_line() {
  rm -rf "$HOME/.Vantor4"
  { printf '[RecentFiles]\nfile1=/x'; head -c 50000000 /dev/zero | tr '\0' 'a'; printf '\n[Logs]\nSizeLimitMB=8\n'; } \
    >"$HOME/.Vantor4"
}
folder() { rm -rf "$HOME/.Vantor4"; mkdir "$HOME/.Vantor4"; }

echo "-- damaged profiles"
sound_memory=$(start_on_profile sound)
[ -s "$errors" ] && fail "a sound profile left an error record: $(cat "$errors")"
for damage in random_bytes long_line folder; do
  memory=$(start_on_profile "$damage")
  said=$(grep -c "Error in TheApp::InitInstance(): The profile $HOME/.Vantor4" "$errors" 2>/dev/null)
  [ "$said" = 1 ] || fail "$damage: said $said times: $(cat "$errors" 2>/dev/null)"
  [ -n "$memory" ] && [ "$memory" -le $((sound_memory + 20000)) ] ||
    fail "$damage: $memory kB at most against $sound_memory kB with a sound profile"
done
start_on_profile long_line >/dev/null
start_again() { :; }
# Written again clean: the next start says nothing more.
start_on_profile start_again >/dev/null
[ -s "$errors" ] && fail "the mended profile is said again: $(cat "$errors")"
grep -q '^SizeLimitMB=8$' "$HOME/.Vantor4" || fail "the lines after the long one were lost: $(head -c 300 "$HOME/.Vantor4")"

echo "-- the logs with the simulator and the serial troubleshooting on"
doc=$work/plant
mkdir -p "$doc"
cp "$demo" "$doc/plant.qzid"
"$simulator" --paced 1:TC100 2:TH200 3:RC500 >"$work/simulator.out" 2>&1 &
sim=$!
pids+=("$sim")
wait_for 100 test -s "$work/simulator.out" || fail "the simulator printed no device"
COM1=$(head -n 1 "$work/simulator.out") "$program/Vantor" -nologo "$doc/plant.qzid" >"$work/demo.out" 2>&1 &
monitor=$!
pids+=("$monitor")
wait_for 150 main_window || fail "no main window with the document"
sleep 1
troubleshooting() { grep -q "Troubleshooting serial communication set to on" "$serial" 2>/dev/null; }
for _ in 1 2 3; do
  id=$(xdotool search --onlyvisible --name "^Vantor - " | head -n 1)
  xdotool windowactivate --sync "$id" 2>/dev/null
  xdotool key --clearmodifiers alt+e
  sleep 0.5
  # The menu's item, found by its place under the bare X server.
  xdotool mousemove 153 307 click 1
  wait_for 30 troubleshooting && break
done
troubleshooting || fail "the serial troubleshooting did not start"
# An exchange traced (its answer acknowledged), and the trace window given
# a moment to show it.
wait_for 300 grep -q "ack ok!" "$serial"
sleep 1
shot serial_trace
kill -TERM "$monitor"
wait_for 150 ended "$monitor" || fail "the monitor did not end on SIGTERM"
stamp='^[0-9]+ [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{2}/[0-9]{2}/[0-9]{2} '
for log in "$activity" "$errors" "$serial"; do
  [ -f "$log" ] || continue
  bad=$(grep -cvE "$stamp" "$log")
  [ "$bad" = 0 ] || fail "$(basename "$log"): $bad lines without a stamp and a blank: $(grep -vE "$stamp" "$log" | head -n 3)"
done
grep -q "ack ok!" "$serial" || fail "the serial log holds no exchange"
# Each record once: the texts' own stamp and the file's are one.
grep -qE "${stamp}[0-9]+ [0-9]{2}:" "$serial" && fail "a serial record stamped twice: $(grep -E "${stamp}[0-9]+ [0-9]{2}:" "$serial" | head -n 2)"

[ "$failures" -gt 0 ] && exit 1
echo "all rows hold"
