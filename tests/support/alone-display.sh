#!/usr/bin/env bash
# Runs a window test that needs a display to itself (real keys and pointer,
# the focus, a count of paints) on an X server of its own, so that it goes on
# beside every other test: no other window takes its keys or covers its
# windows. A test binary's list of its tests needs no display.
#   alone-display.sh PROGRAM [ARGUMENT...]
set -u
for argument in "$@"; do
  [ "$argument" = "--gtest_list_tests" ] && exec "$@"
done

folder=$(mktemp -d "${TMPDIR:-/tmp}/vantor-display-XXXXXX")
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/number" >"$folder/xvfb.out" 2>&1 &
xvfb=$!
end() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$folder"
}
trap end EXIT
for _ in $(seq 600); do
  [ -s "$folder/number" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$folder/number" ]; then
  echo "FAIL: Xvfb gave no display" >&2
  cat "$folder/xvfb.out" >&2
  exit 1
fi
DISPLAY=:$(head -n 1 "$folder/number") "$@"
