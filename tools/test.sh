#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; GUI tests
# run under virtual displays.
#
# The time goes where the machine is busy: the window tests spend much of
# theirs waiting for a display, a window or a line, so the two sanitizer
# builds are made beside them at the lowest priority, and the fuzz targets
# run beside the soaks, which mostly wait.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)
# -O1 without debug information: the builds below take most of the run's
# time, and the tests need no more optimisation than this.
quick=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG")
cmake -S . -B build "${quick[@]}"
cmake --build build -j"$jobs"

cleanups=()
cleanup() {
  local step
  for step in "${cleanups[@]}"; do eval "$step"; done
}
trap cleanup EXIT
# Ends a job run in the background and every process it started.
end_job() {
  local pids=("$1") i=0 child
  while [ $i -lt ${#pids[@]} ]; do
    for child in $(pgrep -P "${pids[$i]}"); do pids+=("$child"); done
    i=$((i + 1))
  done
  kill "${pids[@]}" 2>/dev/null || true
}

# The ThreadSanitizer build (the worker threads, the queues and the graph's
# reading of a file on several threads once more, in a build of their own
# that holds only the network, document and graph-data tests) and the clang
# build of the fuzz targets with the address and undefined-behaviour
# sanitizers, which holds the foundation, network and graph-data tests too;
# made while the tests below run, and waited for before their own tests.
sanitizer_log=build/sanitizer-builds.log
{
renice -n 19 -p "$BASHPID" >/dev/null
cmake -S . -B build-tsan "${quick[@]}" -DVANTOR_TSAN=ON
cmake --build build-tsan -j"$jobs" --target network_tests document_tests foundation_tests \
  views_graph_data_tests
cmake -S . -B build-fuzz "${quick[@]}" -DVANTOR_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j"$jobs" --target fuzz
cmake --build build-fuzz -j"$jobs" --target foundation_tests catalogue_tests network_tests \
  views_graph_data_tests
} >"$sanitizer_log" 2>&1 &
sanitizer_builds=$!
cleanups+=('end_job "$sanitizer_builds"')
wait_for_sanitizer_builds() {
  wait "$sanitizer_builds" && return 0
  tail -60 "$sanitizer_log"
  echo "the sanitizer builds failed: $sanitizer_log" >&2
  exit 1
}

# What is printed goes through a print queue of the tests' own (a private
# cupsd with a PDF printer), never the machine's queues.
cups_dir=$(mktemp -d /tmp/vantor-cups.XXXXXX)
cleanups+=('bash tools/cups/private-cups.sh stop "$cups_dir"; rm -rf "$cups_dir"')
while IFS='=' read -r name value; do
  export "$name=$value"
done < <(bash tools/cups/private-cups.sh start "$cups_dir")
[ -n "${CUPS_SERVER:-}" ] || { echo "the tests' print queue did not start" >&2; exit 1; }

# The tests that need a display to themselves (real keys, the focus, counted
# paints) get an X server each (tests/support/alone-display.sh) and run
# beside the others, which share the display below. Window tests spend much
# of their time waiting for the display, a line or a clock (on two cores the
# tests keep their CPUs barely half busy), hence two jobs more than the cores.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir build --output-on-failure -j$((jobs + 2))
bash tools/cups/private-cups.sh stop "$cups_dir"
unset CUPS_SERVER CUPS_PDF_DIR

wait_for_sanitizer_builds
# The sanitizer builds' tests, in three sets side by side: they spend most of
# their time waiting on their lines and clocks (the ten-minute outage alone
# takes over four minutes), so together they take hardly longer than the
# longest set.
# Each set writes its own log, printed once it ends.
#
# The worker threads, the queues and the graph's reading of a file on
# several threads, under ThreadSanitizer.
tsan_tests() {
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest --test-dir build-tsan --output-on-failure -j"$jobs" \
      -R '^(NetworkRun|Queue|AlarmsTest|SaveWhileRunning|Lifetime|EndToEnd|DocPath|NetworkWaits|ConcurrentPosting|Cases/HandOver|LogRotation|LogFilesClose|GphDataTest\.(Pieces|RecordingFile)|EditWhileRunning|Languages/RemoveWhileHeld|ClockStepTest|GraphPassesTest|LinkStates|LoadedTimesTest|OuterScripts|PeriodicLineTest|PeriodicStepTest|RecordingFilesTest|RegisterTest|ScheduleRounds|Schedule\.|GuiDueTest|LateNeighbourTest|SilentNeighboursTest|StatusTextsTest|TickPassesTest)'
}
# Reliability. The saves killed midway (200 kills) ran above as the test
# SaveKill. The foundation and the network tests, and the graph's headless
# data reader, in the clang build, so under the address and
# undefined-behaviour sanitizers too: a leak, a memory fault or a signed
# overflow fails the test that caused it.
# Their network tests wait on a line paced at 960 characters a second and
# leave the CPUs mostly idle: two jobs more than the cores.
asan_tests() {
  ASAN_OPTIONS="detect_leaks=1" UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --test-dir "build-fuzz/tests/$1" --output-on-failure -j$((jobs + 2)) "${@:2}"
}
sets=(tsan asan-network asan-foundation)
tsan_tests >build/tsan-tests.log 2>&1 &
set_pids=($!)
asan_tests network >build/asan-network-tests.log 2>&1 &
set_pids+=($!)
{ asan_tests foundation && asan_tests views -R '^(GphDataTest|HexDigits)\.'; } \
  >build/asan-foundation-tests.log 2>&1 &
set_pids+=($!)
# Only the sets still running are ended on the way out: a finished one's
# process id may belong to another process by then.
end_sets() {
  local pid
  for pid in "${set_pids[@]}"; do [ -z "$pid" ] || end_job "$pid"; done
}
cleanups+=(end_sets)
sets_failed=0
for i in "${!sets[@]}"; do
  wait "${set_pids[$i]}" || sets_failed=1
  set_pids[$i]=""
  cat "build/${sets[$i]}-tests.log"
done
[ "$sets_failed" -eq 0 ] || { echo "a sanitizer build's tests failed (above)" >&2; exit 1; }
# Every fuzz target for 20 s on its corpus (the two document formats for
# 30 s), in the clang build, starting from its seeds and regressions; at
# the lowest priority, beside the two soaks below, which mostly wait.
others=()
for f in build-fuzz/fuzz/*.target; do
  name=$(basename "$f" .target)
  [[ $name == fuzz_doc_* ]] || others+=("$name")
done
{
renice -n 19 -p "$BASHPID" >/dev/null
bash tools/soak/fuzz-run.sh 20 "$jobs" build-fuzz "${others[@]}"
bash tools/soak/fuzz-run.sh 30 "$jobs" build-fuzz fuzz_doc_xml fuzz_doc_legacy
} >build/fuzz-run.log 2>&1 &
fuzz=$!
cleanups+=('end_job "$fuzz"')
# The line soak at fast timings, which fails on a false OK, a hang, a
# broken link state or lost settings; below the program's soak in priority.
nice -n 10 build/tools/soak/line-soak 1000 2>build/line-soak.log &
line_soak=$!
cleanups+=('end_job "$line_soak"')
# The real program for 3 minutes under a virtual display, against the
# simulator with random faults and an outage of the line; vantor-soak.sh and
# soak-check.sh say what it samples and what fails it.
rm -rf build/soak/test-run
soak=0
bash tools/soak/vantor-soak.sh 180 build/soak/test-run || soak=$?
failed=0
wait "$line_soak" || {
  grep -a "false OK\|link state\|hung" build/line-soak.log | tail -20
  failed=1
}
wait "$fuzz" || failed=1
cat build/fuzz-run.log
[ "$soak" -eq 0 ] && [ "$failed" -eq 0 ]
