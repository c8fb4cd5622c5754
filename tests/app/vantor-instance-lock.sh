#!/usr/bin/env bash
# The single-instance lock of the real program: whatever the lock file in
# the home holds or however it is set, a start is refused exactly while a
# monitor runs; a lock that cannot be taken at all is refused with its cause.
#   vantor-instance-lock.sh VANTOR ARTIFACT_DIR
set -uo pipefail
vantor=$1 artifacts=$2

if [ -z "${DISPLAY:-}" ]; then
  echo "FAIL: the test needs a display: run it under xvfb-run (tools/test.sh does)." >&2
  exit 1
fi
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing (tools/install-deps.sh installs it)" >&2; exit 1; }

source "$(dirname "$0")/real-program.sh" lock
lock=$HOME/Vantor_Application_Is_Already_Running

new_document_since() { tail -c +"$(($1 + 1))" "$activity" 2>/dev/null | grep -q "Opening a new document"; }
box_up() { xdotool search --onlyvisible --name '^Vantor4$' >/dev/null 2>&1; }
answer_box() {
  local id
  id=$(timeout 15 xdotool search --sync --onlyvisible --name '^Vantor4$' 2>/dev/null | head -n 1)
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
  if [ -n "${3:-}" ] && timeout 15 xdotool search --sync --onlyvisible --name '^Vantor4$' >/dev/null 2>&1; then
    sleep 0.5
    import -window root "$artifacts/$3.png" 2>/dev/null
  fi
  answer_box || fail "$name: no box captioned Vantor4"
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

echo "-- a lock that cannot be taken"
rm -f "$lock"
mkdir "$lock"
expect_refused "a-folder-in-its-place" "$lock: Is a directory" vantor_instance_lock_failed
rmdir "$lock"
: >"$work/not-a-folder"
HOME=$work/not-a-folder/home expect_refused "a-home-under-a-file" "$work/not-a-folder/home/Vantor_Application_Is_Already_Running: Not a directory"

[ "$failures" -eq 0 ] || exit 1
echo "all rows hold"
