#!/usr/bin/env bash
# The real program under a window manager, its wall clock stepped by
# libfaketime while its elapsed (monotonic) clock runs on, as a time service
# correcting a computer's clock does; the demo's document with its shipped
# blackout interval (300 s) and lost-link delay (3,600 s), against the
# simulator. Three monitors run at once, each with its own display, program
# folder, home, document, simulator and clock:
#   back, ahead  the line silent (the simulator stopped) and the wall clock
#                stepped back, or ahead, by an hour 20 s into the silence: the
#                watchdog's restart with its resuscitation script comes after
#                a third of the interval (99 s) and the blackout alarm after
#                the interval, both counted on the elapsed clock; the line's
#                return logs the outage's elapsed length; no lost-link alarm;
#                the step is logged once.
#   short        a working line silent for 30 s, the wall clock stepped ahead
#                by an hour 15 s into it: no blackout, no lost-link alarm, no
#                restart; the step is logged once.
# The silent runs wait out the shipped interval (about 6 minutes in all):
# a shortened one would leave the user's own case untried.
#   vantor-clock-steps.sh VANTOR SIMULATOR DEMO_DOCUMENT ARTIFACT_DIR
set -uo pipefail
vantor=$1 simulator=$2 demo=$3 artifacts=$4

source "$(dirname "$0")/real-program.sh" clock-steps
# Each monitor gets an X server of its own below: none is needed from outside.
for tool in Xvfb import openbox; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (tools/install-deps.sh installs it)" >&2; exit 1; }
done
faketime=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1
[ -f "$faketime" ] || { echo "FAIL: libfaketime is missing (tools/install-deps.sh installs it)" >&2; exit 1; }

# Seconds of the machine's elapsed clock, which libfaketime leaves alone in
# the scripts the monitor starts as well.
uptime_s() { cut -d ' ' -f 1 /proc/uptime; }
# Whether the elapsed clock has reached $1.
reached() { awk -v now="$(uptime_s)" -v t="$1" 'BEGIN { exit !(now >= t) }'; }
# $1 - $2, whole seconds.
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d\n", a - b }'; }
# Whether $1 lies in [$2, $3].
within() { awk -v v="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(v >= lo && v <= hi) }'; }

declare -A sims monitors displays
# One monitor of its own with its simulator, its wall clock at the true time,
# on an X server of its own under a window manager.
start_run() {
  local run=$work/$1
  mkdir -p "$run/doc" "$run/home"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display" >"$run/xvfb.out" 2>&1 &
  pids+=("$!")
  wait_for 100 test -s "$run/display" || { fail "$1: Xvfb gave no display"; return; }
  displays[$1]=:$(head -n 1 "$run/display")
  DISPLAY=${displays[$1]} openbox --sm-disable >/dev/null 2>&1 &
  pids+=("$!")
  cp -r "$program" "$run/program"
  cp "$demo" "$run/doc/plant.qzid"
  # The scripts note the elapsed clock's time of every call.
  cat >"$run/doc/alarm.bat" <<'SCRIPT'
#!/bin/sh
read -r up _ </proc/uptime
echo "$up $*" >>"$(dirname "$0")/alarms.txt"
SCRIPT
  cat >"$run/doc/ResuscitateSerialPort.bat" <<'SCRIPT'
#!/bin/sh
read -r up _ </proc/uptime
echo "$up" >>"$(dirname "$0")/resuscitations.txt"
SCRIPT
  chmod +x "$run/doc/alarm.bat" "$run/doc/ResuscitateSerialPort.bat"
  echo +0 >"$run/clock"
  "$simulator" --paced 1:TC100 2:TH200 3:RC500 >"$run/simulator.out" 2>&1 &
  sims[$1]=$!
  pids+=("$!")
  wait_for 100 test -s "$run/simulator.out" || { fail "$1: the simulator printed no device"; return; }
  DISPLAY=${displays[$1]} HOME=$run/home COM1=$(head -n 1 "$run/simulator.out") LD_PRELOAD=$faketime \
    FAKETIME_TIMESTAMP_FILE=$run/clock FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 \
    "$run/program/Vantor" -nologo "$run/doc/plant.qzid" >"$run/out" 2>"$run/err" &
  monitors[$1]=$!
  pids+=("$!")
}

for name in back ahead short; do start_run "$name"; done

shot() { DISPLAY=${displays[$1]} import -window root "$artifacts/vantor_clock_steps_$1_$2.png" 2>/dev/null; }

# Each case watches its own monitor, all at once; a case's failures are its
# exit status.
watch_case() {
  local name=$1 run=$work/$1 failures=0
  local doc=$run/doc log=$run/program/QZ_Activity_Log_W.txt errors=$run/program/QZ_Error_Log_W.txt
  fail() { echo "FAIL: $name: $*" >&2; failures=$((failures + 1)); }
  records() { cat "$doc/QZ_Master_Log_000$1.txt" 2>/dev/null | grep -c ' : '; }
  wait_for 300 grep -qs "Opening document named" "$log" || fail "the document did not open"
  local a
  for a in 1 2 3; do
    wait_for 600 sh -c "grep -qs ' : ' '$doc/QZ_Master_Log_000$a.txt'" || fail "instrument $a was not recorded"
  done
  [ "$failures" -eq 0 ] || return "$failures"

  local cut step_at step
  cut=$(uptime_s)
  kill -STOP "${sims[$name]}"
  case $name in
    back) step=-3600 step_at=20 ;;
    ahead) step=+3600 step_at=20 ;;
    short) step=+3600 step_at=15 ;;
  esac
  wait_for 600 reached "$(awk -v c="$cut" -v s="$step_at" 'BEGIN { print c + s }')"
  echo "$step" >"$run/clock"

  local direction=ahead
  [ "$name" = back ] && direction=back
  if [ "$name" = short ]; then
    local before=()
    for a in 1 2 3; do before[$a]=$(records "$a"); done
    wait_for 600 reached "$(awk -v c="$cut" 'BEGIN { print c + 30 }')"
    kill -CONT "${sims[$name]}" 2>/dev/null || fail "the simulator ended while it was stopped"
    # Each instrument recorded again: the silence is over, and whatever a
    # step misread would have been raised by now.
    for a in 1 2 3; do
      wait_for 600 sh -c "[ \$(grep -c ' : ' '$doc/QZ_Master_Log_000$a.txt') -gt ${before[$a]:-0} ]" ||
        fail "instrument $a was not recorded again after the silence"
    done
    grep -qs '^[0-9.]* 1 [12] ' "$doc/alarms.txt" && fail "an alarm was raised: $(cat "$doc/alarms.txt")"
    [ -s "$doc/resuscitations.txt" ] && fail "the resuscitation script ran"
    grep -qs "trying to resuscitate" "$errors" && fail "the watchdog gave up on the line"
    grep -qs "Network blackout raised" "$log" && fail "a blackout was logged"
    shot "$name" after
  else
    # The restart after a third of the interval of silence; the silence is
    # seen within a few seconds of the cut.
    local restarted raised
    if wait_for 2000 test -s "$doc/resuscitations.txt"; then
      restarted=$(minus "$(head -n 1 "$doc/resuscitations.txt")" "$cut")
      echo "$name: resuscitation $restarted s into the silence"
      within "$restarted" 99 160 || fail "the resuscitation script ran $restarted s into the silence, not after 99 s"
    else
      fail "the resuscitation script did not run within 200 s"
    fi
    if wait_for 4000 grep -qs '^[0-9.]* 1 2 0 ' "$doc/alarms.txt"; then
      raised=$(minus "$(grep -m 1 '^[0-9.]* 1 2 0 ' "$doc/alarms.txt" | cut -d ' ' -f 1)" "$cut")
      echo "$name: blackout alarm $raised s into the silence"
      within "$raised" 300 360 || fail "the blackout alarm came $raised s into the silence, not after 300 s"
    else
      fail "no blackout alarm within 400 s"
    fi
    shot "$name" blackout
    kill -CONT "${sims[$name]}" 2>/dev/null || fail "the simulator ended while it was stopped"
    local answers="The line answers again after an outage of "
    wait_for 1200 grep -qs "$answers" "$log" || fail "no activity line for the line's return"
    local silent lasted said
    silent=$(minus "$(uptime_s)" "$cut")
    said=$(grep -o "$answers[0-9: ]*" "$log" | head -n 1 | sed "s/$answers//")
    lasted=$(echo "$said" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
    echo "$name: outage logged as $said, $silent s by the test's clock"
    within "${lasted:-0}" $((silent - 30)) $((silent + 2)) || fail "the outage is logged as $said after $silent s of silence"
    wait_for 100 grep -qs '^[0-9.]* 0 2 0 ' "$doc/alarms.txt" || fail "the blackout alarm was not cleared"
    [ "$(grep -c "$answers" "$log")" -eq 1 ] || fail "the line's return is logged more than once"
    [ "$(grep -c '^[0-9.]* 1 2 0 ' "$doc/alarms.txt")" -eq 1 ] || fail "the blackout alarm was raised more than once"
    grep -qs '^[0-9.]* [01] 1 ' "$doc/alarms.txt" && fail "a lost-link alarm: $(grep '^[0-9.]* [01] 1 ' "$doc/alarms.txt")"
  fi
  local stepped
  stepped=$(grep -c "The wall clock was set $direction by" "$log")
  [ "$stepped" -eq 1 ] || fail "the step is logged $stepped times"
  grep -qs "The wall clock was set $([ "$direction" = back ] && echo ahead || echo back) by" "$log" &&
    fail "a step the other way is logged"
  if [ "$failures" -gt 0 ]; then
    echo "--- $name: activity log"; tail -n 30 "$log"
    echo "--- $name: alarm calls"; cat "$doc/alarms.txt" 2>/dev/null
  fi
  return "$failures"
}

watchers=()
for name in back ahead short; do
  watch_case "$name" &
  watchers+=("$!")
done
for w in "${watchers[@]}"; do
  wait "$w" || failures=$((failures + 1))
done

for name in back ahead short; do
  kill -TERM "${monitors[$name]}"
  wait_for 100 ended "${monitors[$name]}" || fail "$name: still running 10 s after SIGTERM"
done
[ "$failures" -eq 0 ] || exit 1
echo "all rows hold"
