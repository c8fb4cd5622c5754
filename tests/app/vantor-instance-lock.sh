#!/usr/bin/env bash
# The single-instance lock of the real program: whatever the lock file in
# the home holds or however it is set, deleted, renamed or replaced, a start
# is refused exactly while a monitor runs, and one made while a monitor ends
# runs once it has ended, also when that ending is held up for long; a lock
# that cannot be taken at all is refused with its cause. A refused start
# waits some seconds for the holder to end.
#   vantor-instance-lock.sh VANTOR SIMULATOR DEMO_DOCUMENT ARTIFACT_DIR
set -uo pipefail
vantor=$1 simulator=$2 demo=$3 artifacts=$4

if [ -z "${DISPLAY:-}" ]; then
  echo "FAIL: the test needs a display: run it under xvfb-run (tools/test.sh does)." >&2
  exit 1
fi
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (tools/install-deps.sh installs it)" >&2; exit 1; }

source "$(dirname "$0")/real-program.sh" lock
hold_display
lock=$HOME/Vantor_Application_Is_Already_Running

new_document_since() { tail -c +"$(($1 + 1))" "$activity" 2>/dev/null | grep -q "Opening a new document"; }
box_up() { xdotool search --onlyvisible --name '^Vantor$' >/dev/null 2>&1; }
# The main window is captioned "Vantor" too until its document's name shows.
frame_titled() { xdotool search --onlyvisible --name '^Vantor - ' >/dev/null 2>&1; }
answer_box() {
  local id
  id=$(timeout 25 xdotool search --sync --onlyvisible --name '^Vantor$' 2>/dev/null | head -n 1)
  [ -n "$id" ] || return 1
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  sleep 0.3
  xdotool key --clearmodifiers Return
}

# A start that must come up: it opens its new document with no box, and
# ends on SIGTERM.
expect_start() {
  local name=$1 start pid
  start=$(log_size)
  "$program/Vantor" -nologo >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  pids+=("$pid")
  if ! wait_for 200 new_document_since "$start"; then
    fail "$name: the monitor did not start"
    box_up && answer_box
  fi
  wait_for 50 frame_titled
  box_up && fail "$name: a box came up at the start"
  kill -TERM "$pid"
  wait_for 150 ended "$pid" || fail "$name: the monitor did not end on SIGTERM"
}

# A start that must be refused with a box; its standard error holds $2; a
# screenshot of the box named $3 when given.
expect_refused() {
  local name=$1 said=$2 pid
  "$program/Vantor" -nologo >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  pids+=("$pid")
  if [ -n "${3:-}" ] && timeout 25 xdotool search --sync --onlyvisible --name '^Vantor$' >/dev/null 2>&1; then
    sleep 0.5
    import -window root "$artifacts/$3.png" 2>/dev/null
  fi
  answer_box || fail "$name: no box captioned Vantor"
  wait_for 100 ended "$pid" || fail "$name: the refused start did not end once its box was answered"
  if [ -n "$said" ]; then
    grep -qF -- "$said" "$work/$name.err" || fail "$name: standard error does not say '$said': $(cat "$work/$name.err")"
  fi
}

sleep 300 &
other_program=$!
pids+=("$other_program")
sh -c 'exit 0' &
dead=$!
wait "$dead"

# name|what the lock file is before the start
while IFS='|' read -r name setup; do
  echo "-- $name"
  rm -rf "$lock"
  eval "$setup"
  expect_start "$name"
done <<CASES
no-file|:
naming-a-dead-process|echo $dead >"\$lock"; chmod 600 "\$lock"
naming-a-live-process-of-another-program|echo $other_program >"\$lock"; chmod 600 "\$lock"
garbage|head -c 64 /dev/urandom >"\$lock"; chmod 600 "\$lock"
empty|: >"\$lock"; chmod 600 "\$lock"
mode-0644|echo $other_program >"\$lock"; chmod 644 "\$lock"
CASES

echo "-- while a monitor runs"
for mode in 600 644; do
  rm -f "$lock"
  start=$(log_size)
  "$program/Vantor" -nologo >"$work/first.out" 2>&1 &
  first=$!
  pids+=("$first")
  wait_for 200 new_document_since "$start" || fail "the first monitor did not start"
  chmod "$mode" "$lock"
  before=$(cat "$program"/QZ_*.txt | md5sum)
  expect_refused "second-start-mode-$mode" ""
  [ "$before" = "$(cat "$program"/QZ_*.txt | md5sum)" ] || fail "mode $mode: the refused start touched the log files"
  echo "garbage" >"$lock"
  expect_refused "second-start-garbage-mode-$mode" ""
  kill -0 "$first" 2>/dev/null || fail "mode $mode: the first monitor ended"
  kill -KILL "$first"
  wait_for 50 ended "$first"
  expect_start "after-a-killed-monitor-mode-$mode"
done

echo "-- the file deleted, renamed or replaced while a monitor runs"
# name|what is done to the file
while IFS='|' read -r name tamper; do
  rm -rf "$lock" "$lock".*
  start=$(log_size)
  "$program/Vantor" -nologo >"$work/first.out" 2>&1 &
  first=$!
  pids+=("$first")
  wait_for 200 new_document_since "$start" || fail "$name: the first monitor did not start"
  eval "$tamper"
  before=$(cat "$program"/QZ_*.txt | md5sum)
  expect_refused "$name" ""
  [ "$before" = "$(cat "$program"/QZ_*.txt | md5sum)" ] || fail "$name: the refused start touched the log files"
  kill -0 "$first" 2>/dev/null || fail "$name: the first monitor ended"
  kill -TERM "$first"
  wait_for 150 ended "$first" || fail "$name: the first monitor did not end on SIGTERM"
done <<'CASES'
deleted|rm -f "$lock"
renamed|mv "$lock" "$lock.old"
replaced-by-another-file|echo 1 >"$lock.new"; mv "$lock.new" "$lock"
CASES

echo "-- a start while a linked monitor ends"
rm -rf "$lock" "$lock".*
doc=$work/plant
mkdir -p "$doc"
cp "$demo" "$doc/plant.qzid"
start_simulator
export COM1=$device
opened_since() { tail -c +"$(($1 + 1))" "$activity" 2>/dev/null | grep -q "Opening document named"; }
linked_since() { cat "$doc"/QZ_Master_Log_000[123].txt 2>/dev/null | wc -l | { read -r n; [ "$n" -gt "$1" ]; }; }
start=$(log_size)
"$program/Vantor" -nologo "$doc/plant.qzid" >"$work/linked-0.out" 2>&1 &
old=$!
pids+=("$old")
wait_for 200 opened_since "$start" || fail "the first linked monitor did not start"
# What a start that did not come up left: the screen, its standard error
# and the logs' records since $start.
said_why() {
  import -window root "$artifacts/lock-$(echo "$1" | tr -c 'a-z0-9\n' -).png" 2>/dev/null
  echo "standard error of the new monitor: $(tail -n 5 "$(ls -t "$work"/linked-*.err | head -n 1)" 2>/dev/null)"
  echo "activity log since: $(tail -c +"$((start + 1))" "$activity" 2>/dev/null | tail -n 10)"
  echo "error log: $(tail -n 10 "$program/QZ_Error_Log_W.txt" 2>/dev/null)"
  echo "processes: $(ps -o pid,stat,etime,args -C Vantor 2>/dev/null)"
}
# The new monitor ($new, started after the log's size $start) comes up once
# the old one ($old) has ended on SIGTERM, without a box, its start line
# after the old one's stop line; then it is the old one.
takes_over() {
  local label=$1 records
  wait_for 150 ended "$old" || fail "$label: the old monitor did not end on SIGTERM"
  if ! wait_for 200 opened_since "$start"; then
    fail "$label: the new monitor did not start once the old one had ended"
    said_why "$label"
    box_up && answer_box
  fi
  wait_for 50 frame_titled
  box_up && fail "$label: a box came up"
  records=$(tail -c +"$((start + 1))" "$activity" | grep -e "Application stop" -e "Application start")
  [ "$(echo "$records" | head -n 2 | sed 's/.*Application \(st[a-z]*\).*/\1/' | tr '\n' ' ')" = "stop start " ] ||
    fail "$label: not the old monitor's stop line, then the new one's start: $records"
  old=$new
}
# Each new one starts the given seconds after the old one was sent SIGTERM.
for delay in 0 1 2; do
  lines=$(cat "$doc"/QZ_Master_Log_000[123].txt 2>/dev/null | wc -l)
  wait_for 300 linked_since "$lines" || fail "after $delay s: the old monitor records nothing"
  start=$(log_size)
  kill -TERM "$old"
  sleep "$delay"
  "$program/Vantor" -nologo "$doc/plant.qzid" >"$work/linked-$delay.out" 2>"$work/linked-$delay.err" &
  new=$!
  pids+=("$new")
  takes_over "after $delay s"
done

echo "-- a start while an ending monitor is held up past the start's patience"
# An ending monitor listens on a name of its own beside the lock's.
ending_name="@Vantor_Application_Is_Already_Running.$(id -u).$(stat -c %d "$HOME").$(stat -c %i "$HOME").ending"
said_ending() { grep -qF -- "$ending_name" /proc/net/unix; }
stopped() { [[ $(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) == [Tt] ]]; }
traced_by() { [ "$(awk '/^TracerPid:/{print $2}' "/proc/$1/status" 2>/dev/null)" = "$2" ]; }
# The system stops the monitor as its ending name starts to listen, the
# moment it says it is ending: an ending can take less than a shell's look
# every tenth of a second, on a fast machine and on a loaded one. Where it
# cannot be traced, the monitor is stopped once its name is seen.
hold_at_ending() {
  command -v strace >/dev/null || return 1
  strace -f -qq -p "$1" -e trace=listen -e inject=listen:signal=SIGSTOP:when=1 -o /dev/null &
  tracer=$!
  pids+=("$tracer")
  wait_for 300 traced_by "$1" "$tracer" && return 0
  kill "$tracer" 2>/dev/null
  return 1
}
lines=$(cat "$doc"/QZ_Master_Log_000[123].txt 2>/dev/null | wc -l)
wait_for 300 linked_since "$lines" || fail "held up: the old monitor records nothing"
start=$(log_size)
hold_at_ending "$old" && held=1 || held=0
kill -TERM "$old"
wait_for 600 said_ending || fail "held up: the ending monitor did not say it was ending"
if [ $held = 1 ]; then
  wait_for 600 stopped "$old" || fail "held up: the ending monitor was not stopped as it said it was ending"
  # Let go of the trace: the monitor stays stopped.
  kill -INT "$tracer"
  wait "$tracer"
fi
kill -STOP "$old"
wait_for 100 stopped "$old" || fail "held up: the ending monitor ended before it could be held"
"$program/Vantor" -nologo "$doc/plant.qzid" >"$work/linked-held.out" 2>"$work/linked-held.err" &
new=$!
pids+=("$new")
# Longer than a start waits for a holder that says nothing.
sleep 15
box_up && fail "held up: the start was refused while the monitor it waited for was ending"
kill -CONT "$old"
takes_over "held up"

lines=$(cat "$doc"/QZ_Master_Log_000[123].txt 2>/dev/null | wc -l)
wait_for 300 linked_since "$lines" || fail "the last monitor records nothing"
kill -TERM "$old"
wait_for 150 ended "$old" || fail "the last linked monitor did not end on SIGTERM"
kill -TERM "$sim" 2>/dev/null
unset COM1

echo "-- a lock that cannot be taken"
rm -f "$lock"
mkdir "$lock"
expect_refused "a-folder-in-its-place" "$lock: Is a directory" vantor_instance_lock_failed
rmdir "$lock"
: >"$work/not-a-folder"
HOME=$work/not-a-folder/home expect_refused "a-home-under-a-file" "$work/not-a-folder/home/Vantor_Application_Is_Already_Running: Not a directory"
# A home the user cannot write (nobody can create a file in sysfs, root
# neither): its cause, not the read-only retry's.
HOME=/sys expect_refused "a-home-nobody-may-write" "/sys/Vantor_Application_Is_Already_Running: Permission denied"
# A read-only home, mounted in a namespace of its own where that is allowed.
mkdir -p "$work/read-only-home"
if unshare -m sh -c 'mount -t tmpfs -o ro tmpfs "$1"' - "$work/read-only-home" 2>/dev/null; then
  vantor_in_read_only_home() {
    HOME=$work/read-only-home unshare -m sh -c 'mount -t tmpfs -o ro tmpfs "$HOME" && exec "$1" -nologo' - "$program/Vantor"
  }
  vantor_in_read_only_home >"$work/read-only.out" 2>"$work/read-only.err" &
  pid=$!
  pids+=("$pid")
  answer_box || fail "a-read-only-home: no box captioned Vantor"
  wait_for 100 ended "$pid" || fail "a-read-only-home: the refused start did not end once its box was answered"
  grep -qF "$work/read-only-home/Vantor_Application_Is_Already_Running: Read-only file system" "$work/read-only.err" ||
    fail "a-read-only-home: standard error does not name the cause: $(cat "$work/read-only.err")"
else
  echo "(a read-only mount cannot be made here: that row is left out)"
fi

echo "-- a symbolic link in its place"
echo "months of work" >"$work/thesis.txt"
rm -rf "$lock"
ln -s "$work/thesis.txt" "$lock"
expect_refused "a-link-in-its-place" "$lock: Is a symbolic link" vantor_instance_lock_link
[ "$(cat "$work/thesis.txt")" = "months of work" ] || fail "a-link-in-its-place: the link's target was written"
[ -L "$lock" ] || fail "a-link-in-its-place: the link is gone"
rm -f "$lock"

[ "$failures" -eq 0 ] || exit 1
echo "all rows hold"
