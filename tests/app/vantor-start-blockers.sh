#!/usr/bin/env bash
# What a user or another user can put in a start's way, the real program:
#   fifo-profile  a named pipe in the profile's place: the window comes up
#                 within seconds and the error log says the profile cannot
#                 be read; the pipe is left alone.
#   foreign-name  another user's process holds the name that keeps a second
#                 monitor out: the monitor starts at once and the error log
#                 names the holder.
#   vantor-start-blockers.sh CASE VANTOR ARTIFACT_DIR
set -uo pipefail
case_name=$1 vantor=$2 artifacts=$3

source "$(dirname "$0")/real-program.sh" "start-$case_name"
require_desktop xdotool
errors=$program/QZ_Error_Log_W.txt
new_document() { grep -qs "Opening a new document" "$activity"; }
frame_up() { xdotool search --onlyvisible --name '^Vantor - ' >/dev/null 2>&1; }

case $case_name in
  fifo-profile)
    mkfifo "$HOME/.Vantor4"
    ;;
  foreign-name)
    [ "$(id -u)" -eq 0 ] || { echo "SKIP: a process of another user needs root to be made" >&2; exit 77; }
    python=/usr/bin/python3
    [ -x "$python" ] || { echo "FAIL: $python is missing" >&2; exit 1; }
    name="Vantor_Application_Is_Already_Running.$(id -u).$(stat -c %d "$HOME").$(stat -c %i "$HOME")"
    setpriv --reuid=nobody --regid=nogroup --clear-groups "$python" -c '
import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.bind("\0" + sys.argv[1])
s.listen(4)
print("held", flush=True)
time.sleep(300)
' "$name" >"$work/holder.out" 2>&1 &
    holder=$!
    pids+=("$holder")
    wait_for 100 grep -q held "$work/holder.out" || { echo "FAIL: the other user's process holds no name: $(cat "$work/holder.out")" >&2; exit 1; }
    ;;
  *) echo "FAIL: unknown case $case_name" >&2; exit 1 ;;
esac

started=$(date +%s%N)
"$program/Vantor" -nologo >"$work/out" 2>"$work/err" &
monitor=$!
pids+=("$monitor")
# Generous for a loaded machine; a blocked start never comes.
if wait_for 300 frame_up; then
  echo "window after $((($(date +%s%N) - started) / 1000000)) ms"
else
  fail "no main window within 30 s"
fi
new_document || fail "no new document opened"
case $case_name in
  fifo-profile)
    grep -q "The profile $HOME/.Vantor4 is not a plain file" "$errors" || fail "the error log does not name the profile: $(cat "$errors" 2>/dev/null)"
    ;;
  foreign-name)
    grep -q "is held by process $holder of user $(id -u nobody)" "$errors" ||
      fail "the error log does not name the holder $holder: $(cat "$errors" 2>/dev/null)"
    # The file's lock still keeps a second monitor of this user out.
    "$program/Vantor" -nologo >"$work/second.out" 2>"$work/second.err" &
    second=$!
    pids+=("$second")
    box_up() { xdotool search --onlyvisible --name '^Vantor$' >/dev/null 2>&1; }
    if wait_for 300 box_up; then
      box=$(xdotool search --onlyvisible --name '^Vantor$' | head -n 1)
      xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
      sleep 0.3
      xdotool key --clearmodifiers Return
      wait_for 100 ended "$second" || fail "the refused second start did not end"
    else
      fail "a second monitor was not refused"
    fi
    ;;
esac
kill -TERM "$monitor"
wait_for 150 ended "$monitor" || fail "the monitor did not end on SIGTERM"
[ "$case_name" != fifo-profile ] || [ -p "$HOME/.Vantor4" ] || fail "the pipe was replaced"
exit $((failures > 0))
