# Sourced by the tests that run the real program from the outside: a work
# folder removed at the end (KEEP=1 keeps it) with the programs started in
# it killed, a failure count, and a copy of the program's folder with a home
# of its own. Needs $vantor and $artifacts; $1 names the work folder.
work=$(mktemp -d "${TMPDIR:-/tmp}/vantor-$1-XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  [ -n "${KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

program=$work/program
mkdir -p "$program" "$work/home" "$artifacts"
cp "$vantor" "$program/Vantor"
cp -r "$(dirname "$vantor")/XML" "$(dirname "$vantor")/Scripts" "$program/"
export HOME=$work/home NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory GDK_BACKEND=x11
activity=$program/QZ_Activity_Log_W.txt

# Waits up to $1 tenths of a second for the command to succeed.
wait_for() {
  local tenths=$1
  shift
  for _ in $(seq "$tenths"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
ended() { ! kill -0 "$1" 2>/dev/null; }
# Ends the test at once, failed, without a display or one of the tools.
require_desktop() {
  if [ -z "${DISPLAY:-}" ]; then
    echo "FAIL: the test needs a display: run it under xvfb-run (tools/test.sh does)." >&2
    exit 1
  fi
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
  done
}
# An X server of the test's own on a free number, which the test may end:
# $xvfb is its process, DISPLAY names it. Nothing on it is shared with the
# tests running beside this one.
start_own_display() {
  command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is missing" >&2; exit 1; }
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.out" 2>&1 &
  xvfb=$!
  pids+=("$xvfb")
  wait_for 100 test -s "$work/display" || { echo "FAIL: Xvfb gave no display" >&2; exit 1; }
  export DISPLAY=:$(head -n 1 "$work/display")
}
# A desktop's X server always has clients. One whose last client leaves
# resets, and a loaded machine refuses a client that connects meanwhile
# (GTK's "Unable to initialize"): a start made as a monitor ends. A passive
# client is held for the whole test.
hold_display() {
  require_desktop xdotool
  xdotool sleep 86400 >/dev/null 2>&1 &
  local holder=$!
  pids+=("$holder")
  wait_for 100 sh -c "ls -l /proc/$holder/fd 2>/dev/null | grep -q socket" ||
    { echo "FAIL: no client could hold the display" >&2; exit 1; }
}
# A run's records are the bytes after the log's size before it.
log_size() { [ -f "$activity" ] && stat -c %s "$activity" || echo 0; }
# Starts the instrument simulator ($simulator) with three paced instruments
# and waits for its line: $sim is its process, $device the line.
# Options given are the simulator's own (--faults PERCENT, say).
start_simulator() {
  "$simulator" --paced "$@" 1:TC100 2:TH200 3:RC500 >"$work/simulator.out" 2>&1 &
  sim=$!
  pids+=("$sim")
  wait_for 100 test -s "$work/simulator.out" || fail "the simulator printed no device"
  device=$(head -n 1 "$work/simulator.out")
}
