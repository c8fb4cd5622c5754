#!/usr/bin/env bash
# An outage of the whole line under the real program and a window manager:
# the simulator is stopped (SIGSTOP) past the document's blackout interval
# (set to 12 s) and let go again (SIGCONT). The activity log gets one line
# for the blackout raised, one for it cleared and one for the line's return
# with how long it was silent; the main window's status bar names the
# blackout meanwhile and says "Ready" again after it (the screenshots).
#   vantor-outage.sh VANTOR SIMULATOR DEMO_DOCUMENT ARTIFACT_DIR
set -uo pipefail
vantor=$1 simulator=$2 demo=$3 artifacts=$4

source "$(dirname "$0")/real-program.sh" outage
# Its window manager and screenshots on a display of its own: it runs beside
# other tests.
start_own_display
require_desktop import openbox

openbox --sm-disable >/dev/null 2>&1 &
pids+=("$!")

doc=$work/plant
mkdir -p "$doc"
sed -e '/<intNetAlarm_/,/<\/intNetAlarm_>/ s|<v>300</v>|<v>12</v>|' "$demo" >"$doc/plant.qzid"
grep -A1 '<intNetAlarm_' "$doc/plant.qzid" | grep -q '<v>12</v>' || { echo "FAIL: the blackout interval was not set" >&2; exit 1; }

start_simulator
COM1=$device "$program/Vantor" -nologo "$doc/plant.qzid" >"$work/out" 2>"$work/err" &
monitor=$!
pids+=("$monitor")
wait_for 200 grep -qs "Opening document named" "$activity" || fail "the document did not open"
recorded() { grep -q ' : ' "$doc/QZ_Master_Log_000$1.txt" 2>/dev/null; }
for a in 1 2 3; do
  wait_for 450 recorded "$a" || fail "instrument $a was not recorded"
done

count() { grep -c "$1" "$activity"; }
raised="Network blackout raised: no instrument answers"
cleared="Network blackout cleared"
answers="The line answers again after an outage of "

kill -STOP "$sim"
wait_for 600 grep -q "$raised" "$activity" || fail "no activity line for the blackout raised"
sleep 2  # the main window's bar follows within its indicator period
import -window root "$artifacts/vantor_outage_blackout.png" 2>/dev/null
kill -CONT "$sim"
# A restarted executor may wait out the resuscitation pause first.
wait_for 900 grep -q "$cleared" "$activity" || fail "no activity line for the blackout cleared"
# The rooms not yet read again keep their readings grey.
import -window root "$artifacts/vantor_outage_answered.png" 2>/dev/null
wait_for 50 grep -q "$answers" "$activity" || fail "no activity line for the line's return"
# The rooms not yet read again are read: each records a line stamped at the
# line's return or later.
returned=$(grep -m 1 "$answers" "$activity" | cut -d ' ' -f 1)
recorded_since() { awk -v t="${returned:-0}" '$4 == ":" && $1 >= t { found = 1 } END { exit !found }' "$doc/QZ_Master_Log_000$1.txt" 2>/dev/null; }
for a in 1 2 3; do
  wait_for 450 recorded_since "$a" || fail "instrument $a was not recorded after the line's return"
done
sleep 1  # its window follows the reading
import -window root "$artifacts/vantor_outage_over.png" 2>/dev/null

[ "$(count "$raised")" -eq 1 ] || fail "the blackout raised is logged $(count "$raised") times"
[ "$(count "$cleared")" -eq 1 ] || fail "the blackout cleared is logged $(count "$cleared") times"
[ "$(count "$answers")" -eq 1 ] || fail "the line's return is logged $(count "$answers") times"
lasted=$(grep -o "$answers[0-9:]*" "$activity" | sed "s/$answers//")
echo "outage: $lasted"
# At least the blackout interval: the length is m:ss or s.
seconds=$(echo "$lasted" | awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
[ "${seconds:-0}" -ge 12 ] || fail "the outage is said to have lasted $lasted"

kill -TERM "$monitor"
wait_for 100 ended "$monitor" || fail "still running 10 s after SIGTERM"

if [ "$failures" -gt 0 ]; then
  echo "--- activity log"; tail -n 40 "$activity"
  echo "--- error log"; tail -n 20 "$program/QZ_Error_Log_W.txt" 2>/dev/null
  exit 1
fi
echo "all rows hold"
