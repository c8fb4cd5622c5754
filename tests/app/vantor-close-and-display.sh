#!/usr/bin/env bash
# How a monitoring program's window may end, the real program under a
# window manager with the simulator's line:
#   close     Alt+F4 and the window manager's close ask first whether the
#             supervision is to end; Cancel (the default) keeps it reading
#             and recording, OK ends it with its stop line last.
#   display   its X server ends while it records, on a line where a share of
#             the answers fails, so that the line's thread writes to the logs
#             meanwhile: the program ends with status 1, an error record
#             names the lost display, and the stop line comes last.
#   vantor-close-and-display.sh CASE VANTOR SIMULATOR DEMO_DOCUMENT ARTIFACT_DIR
set -uo pipefail
case_name=$1 vantor=$2 simulator=$3 demo=$4 artifacts=$5

source "$(dirname "$0")/real-program.sh" "close-$case_name"
errors=$program/QZ_Error_Log_W.txt
doc=$work/plant
mkdir -p "$doc"
cp "$demo" "$doc/plant.qzid"

# The display case ends its X server: one of its own.
[ "$case_name" = display ] && start_own_display
require_desktop xdotool wmctrl import openbox
openbox --sm-disable >/dev/null 2>&1 &
pids+=("$!")
wait_for 600 wmctrl -m >/dev/null 2>&1 || fail "openbox did not start within a minute"

if [ "$case_name" = display ]; then start_simulator --faults 30; else start_simulator; fi
start=$(log_size)
COM1=$device "$program/Vantor" -nologo "$doc/plant.qzid" >"$work/out" 2>"$work/err" &
monitor=$!
pids+=("$monitor")
records() { cat "$doc"/QZ_Master_Log_000[123].txt 2>/dev/null | grep -c ' : '; }
recorded() { [ "$(records)" -gt 0 ]; }
wait_for 300 recorded || fail "no recording line in the document's folder"
main=$(timeout 30 xdotool search --sync --onlyvisible --name '^Vantor - plant.qzid$' 2>/dev/null | head -n 1)
[ -n "$main" ] || fail "no main window"
run_records() { tail -c +"$((start + 1))" "$activity" | grep -v '^$'; }
stop_line_last() { run_records | tail -n 1 | grep -q "Application stop in TheApp::ExitInstance()"; }

case $case_name in
  close)
    question_up() { xdotool search --onlyvisible --name '^Vantor$' >/dev/null 2>&1; }
    # name|how the close is asked for|key that answers|whether it ends
    while IFS='|' read -r name ask answer ends; do
      echo "-- $name"
      xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
      eval "$ask"
      if ! wait_for 100 question_up; then
        fail "$name: no question came"
        continue
      fi
      sleep 0.5
      import -window root "$artifacts/vantor_close_question_$name.png" 2>/dev/null
      before=$(records)
      box=$(xdotool search --onlyvisible --name '^Vantor$' | head -n 1)
      xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
      sleep 0.3
      xdotool key --clearmodifiers $answer
      if [ "$ends" = yes ]; then
        wait_for 300 ended "$monitor" || fail "$name: OK did not end the program"
        stop_line_last || fail "$name: the stop line is not the last record: $(run_records | tail -n 3)"
      else
        question_gone() { ! question_up; }
        wait_for 50 question_gone || fail "$name: the question is still there"
        ended "$monitor" && fail "$name: Cancel ended the program"
        grows() { [ "$(records)" -gt "$before" ]; }
        wait_for 300 grows || fail "$name: no record after Cancel: recording stopped"
        question_up && fail "$name: the question came back"
      fi
    done <<'CASES'
alt-f4-cancelled-with-return|xdotool key --clearmodifiers alt+F4|Return|no
window-manager-close-cancelled-with-escape|wmctrl -i -c "$main"|Escape|no
alt-f4-confirmed|xdotool key --clearmodifiers alt+F4|alt+o|yes
CASES
    ;;
  display)
    kill -TERM "$xvfb"
    wait_for 300 ended "$monitor" || fail "the program did not end without its display"
    wait "$monitor"
    status=$?
    echo "status $status"
    [ "$status" = 1 ] || fail "the program ended with status $status, not 1"
    grep -q "The connection to the display $DISPLAY was lost" "$errors" ||
      fail "no error record names the display: $(tail -n 3 "$errors" 2>/dev/null)"
    stop_line_last || fail "the stop line is not the last record: $(run_records | tail -n 3)"
    ;;
  *) echo "FAIL: unknown case $case_name" >&2; exit 1 ;;
esac
exit $((failures > 0))
