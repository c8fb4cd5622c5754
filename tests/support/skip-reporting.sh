#!/usr/bin/env bash
# A failed suite set-up must fail the binary and never print the mark the
# test runner takes for a skip; a test that skips itself prints the
# deliberate-skips line. Usage: skip-reporting.sh CASES_BINARY MARKER
set -u
cases=$1 marker=$2
fail() { echo "FAIL: $*"; exit 1; }
out=$("$cases" --gtest_filter='SetUpFails.*' 2>&1); rc=$?
echo "$out"
[ "$rc" -ne 0 ] || fail "a failed set-up ended with status 0"
if grep -qF '[  SKIPPED ]' <<<"$out"; then fail "a failed set-up printed the runner's skip mark"; fi
if grep -qF "$marker" <<<"$out"; then fail "a failed set-up printed the deliberate-skips line"; fi
out=$("$cases" --gtest_filter='SkipsItself.*' 2>&1); rc=$?
echo "$out"
[ "$rc" -eq 0 ] || fail "a deliberate skip ended with status $rc"
[ "$(tail -n 1 <<<"$out")" = "$marker" ] || fail "a deliberate skip did not end with the deliberate-skips line"
out=$("$cases" --gtest_filter='SkipsItself.OthersStillRun' 2>&1); rc=$?
[ "$rc" -eq 0 ] || fail "a passing run ended with status $rc"
if grep -qF "$marker" <<<"$out"; then fail "a run without skips printed the deliberate-skips line"; fi
echo "skips are reported apart"
