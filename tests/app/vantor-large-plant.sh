#!/usr/bin/env bash
# A plant of 250 instruments, the real program under a window manager:
#   missing       COM1 on a device that does not exist
#   not-terminal  COM1 on /dev/null
#   three         COM1 on the simulator, which answers instruments 1 to 3
# The program stays light (under a tenth of a core), its File menu opens at
# once with Alt+F, and SIGTERM ends it within seconds with its stop line
# last. Without a line the logs say the failure once, counted; with the
# simulator the three instruments are read and recorded.
#   vantor-large-plant.sh CASE VANTOR SIMULATOR DEMO_DOCUMENT ARTIFACT_DIR
set -uo pipefail
case_name=$1 vantor=$2 simulator=$3 demo=$4 artifacts=$5

source "$(dirname "$0")/real-program.sh" large-plant
# Its window manager, keys and screenshot on a display of its own: it runs
# beside other tests.
start_own_display
require_desktop xdotool import openbox
errors=$program/QZ_Error_Log_W.txt

openbox --sm-disable >/dev/null 2>&1 &
pids+=("$!")

doc=$work/plant
mkdir -p "$doc"
# A lost link is told at the first failure: the silent instruments reach
# their failing state within the test.
bash "$(dirname "$0")/grow-plant.sh" "$demo" 250 "$doc/plant.qzid" 0 || { echo "FAIL: no plant document" >&2; exit 1; }

case $case_name in
  missing) device=$work/no-such-serial-device ;;
  not-terminal) device=/dev/null ;;
  three)
    "$simulator" --paced 1:TC100 2:TH200 3:RC500 >"$work/simulator.out" 2>&1 &
    pids+=("$!")
    wait_for 100 test -s "$work/simulator.out" || fail "the simulator printed no device"
    device=$(head -n 1 "$work/simulator.out")
    ;;
  *) echo "FAIL: unknown case $case_name" >&2; exit 1 ;;
esac

COM1=$device "$program/Vantor" -nologo "$doc/plant.qzid" >"$work/out" 2>"$work/err" &
monitor=$!
pids+=("$monitor")
wait_for 200 grep -qs "Opening document named" "$activity" || fail "the document did not open"

ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || echo 0; }
recorded() { grep -q ' : ' "$doc/QZ_Master_Log_000$1.txt" 2>/dev/null; }

if [ "$case_name" = three ]; then
  for a in 1 2 3; do
    wait_for 450 recorded "$a" || fail "instrument $a was not recorded"
  done
else
  wait_for 300 grep -qs "Impossible to open serial port." "$activity"
fi
# The start's work is done once a whole second passes in which the program
# used less than its share; on a loaded machine that comes later, not by
# a fixed pause. A program that never gets there fails the measure below.
quiet_second() {
  local before
  before=$(ticks "$monitor")
  sleep 1
  [ $(( $(ticks "$monitor") - before )) -lt $(( $(getconf CLK_TCK) / 10 )) ]
}
for _ in $(seq 30); do quiet_second && break; done

# The share of a core over ten seconds, once the line's failures have set
# their pace.
rss_before=$(rss_kb "$monitor")
first=$(ticks "$monitor")
sleep 10
used=$(( $(ticks "$monitor") - first ))
share=$(( used * 100 / ($(getconf CLK_TCK) * 10) ))
echo "CPU: $share % of a core over 10 s; resident $rss_before kB, then $(rss_kb "$monitor") kB"
[ "$share" -lt 10 ] || fail "the program used $share % of a core"

# Alt+F opens the File menu: a second window of the program comes up.
frame=$(xdotool search --onlyvisible --name '^Vantor' | head -n 1)
if [ -n "$frame" ]; then
  xdotool windowfocus --sync "$frame" 2>/dev/null || xdotool windowfocus "$frame"
  windows=$(xdotool search --onlyvisible --class Vantor | wc -l)
  xdotool key --clearmodifiers alt+f
  menu_up() { [ "$(xdotool search --onlyvisible --class Vantor | wc -l)" -gt "$windows" ]; }
  wait_for 15 menu_up || fail "Alt+F opened no menu within 1.5 s"
  import -window root "$artifacts/vantor_large_plant_$case_name.png" 2>/dev/null
  xdotool key Escape
else
  fail "no window of the program"
fi

if [ "$case_name" = three ]; then
  for a in 1 2 3; do recorded "$a" || fail "instrument $a has no recording line"; done
  for a in 4 5 6; do recorded "$a" && fail "instrument $a, which never answers, has a recording line"; done
fi

kill -TERM "$monitor"
signalled=$(date +%s%N)
wait_for 100 ended "$monitor" || fail "still running 10 s after SIGTERM"
echo "SIGTERM to the end: $(( ($(date +%s%N) - signalled) / 1000000 )) ms"
last=$(grep -v '^$' "$activity" | tail -n 1)
case "$last" in
  *"Application stop in TheApp::ExitInstance()") ;;
  *) fail "the last record is not the stop line: $last" ;;
esac

if [ "$case_name" != three ]; then
  # The cause once in the error log; the failed transactions counted in the
  # activity log.
  cause=$(grep -c "Serial port COM1 on $device cannot be opened" "$errors")
  [ "$cause" -eq 1 ] || fail "the error log says the cause $cause times"
  grep -q "Impossible to open serial port." "$activity" || fail "the activity log does not say the failure"
  grep -Eq '"[^"]*Impossible to open serial port\.[^"]*" repeated [0-9]+ time' "$activity" ||
    fail "the activity log does not count the failures"
fi

if [ "$failures" -gt 0 ]; then
  echo "--- activity log"; tail -n 30 "$activity"
  echo "--- error log"; tail -n 30 "$errors" 2>/dev/null
  exit 1
fi
echo "all rows hold"
