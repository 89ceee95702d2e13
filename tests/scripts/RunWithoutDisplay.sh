#!/usr/bin/env bash
# scripts/run on a machine without a display: after installing what it needs,
# it ends at once with one line that says how to run on a virtual display.
set -uo pipefail
root="$1"
out="$(mktemp)"; err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/scripts/run" --wardtool >"$out" 2>"$err"
status=$?
fail() { echo "FAIL: $*"; echo "--- stdout"; cat "$out"; echo "--- stderr"; cat "$err"; exit 1; }
[ "$status" -ne 0 ] || fail "scripts/run succeeded without a display"
[ "$(wc -l <"$err")" -eq 1 ] || fail "expected one line on stderr"
grep -q "xvfb-run -a .*scripts/run --wardtool" "$err" || fail "the line does not say how to run on a virtual display"
[ -x "$(command -v xvfb-run)" ] || fail "xvfb-run is not installed"
echo "PASS: $(cat "$err")"
