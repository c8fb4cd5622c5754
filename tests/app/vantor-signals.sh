#!/usr/bin/env bash
# SIGTERM to the real program at every stage where it waits: in the legacy
# reader's box, the failed-open box, the "Another instance" box, the modal
# dialogs of a running monitor (the toolkit's file and print dialogs and one
# of its own), while the tables load, and at the first moment of a monitor
# and of a print run. Each time it ends
# within a few seconds by its own path, its stop line last.
#   vantor-signals.sh VANTOR LEGACY_HEX DEMO_DOCUMENT ARTIFACT_DIR LAUNCHER
# LAUNCHER is held-signals-launcher: it starts the program and watches its
# held signals without pause.
set -uo pipefail
vantor=$1 legacy_hex=$2 demo=$3 artifacts=$4 launcher=$5

if [ -z "${DISPLAY:-}" ]; then
  echo "FAIL: the test needs a display: run it under xvfb-run (tools/test.sh does)." >&2
  exit 1
fi
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (tools/install-deps.sh installs it)" >&2; exit 1; }

source "$(dirname "$0")/real-program.sh" signals

since() { tail -c +"$(($1 + 1))" "$activity" 2>/dev/null; }
said_since() { since "$1" | grep -q -- "$2"; }
window_up() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# A legacy document whose status list claims -718667776 entries: the legacy
# reader's box, then the failed-open box.
awk -F'|' '/^#/ {next}
  /type code/ {print "ff fe ff 05 54 00 43 00 31 00 30 00 30 00"; next}
  /status list count/ {print "00 00 30 d5"; exit}
  {print $1}' "$legacy_hex" >"$work/legacy.hexs"
for b in $(cat "$work/legacy.hexs"); do printf "\\x$b"; done >"$work/damaged.qzi"
printf 'not a document' >"$work/broken.qzid"
cp "$demo" "$work/plant.qzid"

# Starts the program with $2..., waits for the stage that $1 names, sends
# SIGTERM, and checks the end. A stage is ready when `ready_$1` succeeds.
ready_legacy_box() { window_up '^Vantor' && said_since "$start" "Opening document named"; }
ready_failed_open_box() { window_up '^Vantor' && said_since "$start" "Opening document named"; }
ready_file_dialog() { window_up '^Open'; }
ready_about_box() { window_up '^About'; }
ready_print_dialog() { window_up '^Print$'; }
ready_tables_loading() { said_since "$start" "dictionary completeness ok"; }

# Opens a dialog of a running monitor with the keys given.
press_in_monitor() {
  local frame key
  wait_for 200 said_since "$start" "Opening" || return 1
  sleep 1
  frame=$(xdotool search --onlyvisible --name '^Vantor' | head -n 1)
  xdotool windowfocus --sync "$frame" 2>/dev/null || xdotool windowfocus "$frame"
  for key in "$@"; do
    xdotool key --clearmodifiers "$key"
    sleep 0.5
  done
}
# Makes the tables' first file a pipe that the test fills later.
block_tables() {
  mv "$program/XML/chkGroup.xml" "$work/chkGroup.xml"
  mkfifo "$program/XML/chkGroup.xml"
}
unblock_tables() {
  local writer
  timeout 10 sh -c 'cat "$1" >"$2"' - "$work/chkGroup.xml" "$program/XML/chkGroup.xml" &
  writer=$!
  # A program that ends meanwhile never opens it: the writer is not waited
  # out then.
  either_ended() { ended "$1" || ended "$2"; }
  wait_for 100 either_ended "$writer" "$pid"
  kill "$writer" 2>/dev/null
  wait "$writer" 2>/dev/null
  rm -f "$program/XML/chkGroup.xml"
  mv "$work/chkGroup.xml" "$program/XML/chkGroup.xml"
}

# The program $2, sent SIGTERM, ends within 10 s by its own path, its stop
# line the last of the records after $3.
ends_by_its_own_path() {
  local name=$1 pid=$2 start=$3 status last
  if ! wait_for 100 ended "$pid"; then
    fail "$name: still running 10 s after SIGTERM"
    kill -KILL "$pid"
    return
  fi
  wait "$pid"
  status=$?
  [ "$status" -ne 143 ] || fail "$name: ended by the signal's default, not by its own path"
  last=$(since "$start" | grep -v '^$' | tail -n 1)
  case "$last" in
    *"Application stop in TheApp::ExitInstance()") ;;
    *) fail "$name: the last record is not the stop line: $last" ;;
  esac
}

# name|document|before the start|after the start|after the signal|screenshot
while IFS='|' read -r name document before_start after_start after shot; do
  echo "-- $name"
  start=$(log_size)
  [ -n "$before_start" ] && $before_start
  "$program/Vantor" -nologo ${document:+"$work/$document"} >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  pids+=("$pid")
  [ -n "$after_start" ] && { $after_start || fail "$name: the stage could not be set up"; }
  if ! wait_for 200 "ready_$name"; then
    fail "$name: the stage was not reached"
    [ -n "$after" ] && $after
    kill -KILL "$pid" 2>/dev/null
    continue
  fi
  sleep 0.5
  [ -n "$shot" ] && import -window root "$artifacts/$shot.png" 2>/dev/null
  kill -TERM "$pid"
  [ -n "$after" ] && $after
  # A document with reception on waits for its line a few seconds as it closes.
  ends_by_its_own_path "$name" "$pid" "$start"
done <<'CASES'
legacy_box|damaged.qzi||||vantor_signal_legacy_box
failed_open_box|broken.qzid||||
file_dialog|||press_in_monitor ctrl+o||vantor_signal_file_dialog
about_box|||press_in_monitor alt+h a||
print_dialog|plant.qzid||press_in_monitor ctrl+p||vantor_signal_print_dialog
tables_loading||block_tables||unblock_tables|
CASES

# From the first moment its own code runs (the system's loading of its
# libraries comes before), the program holds the signals until its handlers
# take them: a signal then, in a monitor or a print run, ends it by its own
# path too. The print run finds no print service and fails as it would.
# The launcher's watcher sees them held however short the moment is, and
# with --term sends SIGTERM right then.
# The launcher's report on $1: held, or why not.
held_report() {
  wait_for 900 test -s "$1" || { echo "no report from the watcher"; return; }
  cat "$1"
}
while read -r name term after args; do
  echo "-- $name"
  [ "$term" = - ] && term=
  start=$(log_size)
  CUPS_SERVER=$work/no-print-service.sock "$launcher" $term "$work/$name.held" "$program/Vantor" $args \
    >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  pids+=("$pid")
  report=$(held_report "$work/$name.held")
  echo "   $report"
  case "$report" in
    held*) ;;
    *) fail "$name: the signals were never held: $report" ;;
  esac
  if [ -z "$term" ]; then
    sleep "$after"
    kill -TERM "$pid"
  fi
  ends_by_its_own_path "$name" "$pid" "$start"
done <<CASES
at-the-first-moment --term 0 -nologo
print-run-at-the-first-moment --term 0 /p $work/plant.qzid
print-run-0.1-s-later - 0.1 /p $work/plant.qzid
CASES

echo "-- the \"Another instance\" box"
start=$(log_size)
"$program/Vantor" -nologo >"$work/first.out" 2>&1 &
first=$!
pids+=("$first")
wait_for 600 said_since "$start" "Opening a new document" || fail "the first monitor did not start"
before=$(cat "$program"/QZ_*.txt | md5sum)
"$program/Vantor" -nologo >"$work/second.out" 2>"$work/second.err" &
second=$!
pids+=("$second")
# The refused start ends by its own path within 5 s of SIGTERM, its stop
# line last on its standard output.
refused_start_ends() {
  local name=$1 pid=$2 status
  kill -TERM "$pid"
  if wait_for 50 ended "$pid"; then
    wait "$pid"
    status=$?
    [ "$status" -ne 143 ] || fail "$name: ended by the signal's default, not by its own path"
    grep -v '^$' "$work/$name.out" | tail -n 1 | grep -q "Application stop in TheApp::ExitInstance()" ||
      fail "$name: its standard output does not end with the stop line: $(cat "$work/$name.out")"
  else
    fail "$name: still running 5 s after SIGTERM"
  fi
}
if timeout 25 xdotool search --sync --onlyvisible --name '^Vantor$' >/dev/null 2>&1; then
  sleep 0.5
  refused_start_ends second "$second"
else
  fail "another instance: no box"
fi
echo "-- a start waiting for the monitor to end"
"$launcher" "$work/waiting.held" "$program/Vantor" -nologo >"$work/waiting.out" 2>"$work/waiting.err" &
waiting=$!
pids+=("$waiting")
report=$(held_report "$work/waiting.held")
echo "   $report"
case "$report" in
  held*) ;;
  *) fail "waiting: the signals were never held: $report" ;;
esac
sleep 2
refused_start_ends waiting "$waiting"
[ "$before" = "$(cat "$program"/QZ_*.txt | md5sum)" ] || fail "another instance: the first one's log files were touched"
kill -0 "$first" 2>/dev/null || fail "another instance: the first monitor ended"
kill -TERM "$first"
wait_for 100 ended "$first" || fail "the first monitor did not end on SIGTERM"

if [ "$failures" -gt 0 ]; then
  echo "--- activity log"; cat "$activity"
  exit 1
fi
echo "all rows hold"
