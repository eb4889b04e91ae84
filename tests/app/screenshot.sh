#!/bin/sh
# A headless screenshot: the PNG is written for the asked frame and the run then stops.
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$game" --headless --level 0:0 --seed 4 --data-dir "$work/data" --screenshot "$work/shot.png" --at-frame 30 \
    >"$work/out.log" 2>"$work/err.log" || fail "the run exited with $?: $(tail -3 "$work/err.log")"
grep -q "screenshot of frame 30 written to $work/shot.png" "$work/out.log" || fail "no screenshot line"
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "not a PNG"
grep -q "frames=30" "$work/out.log" || fail "the run did not stop at the screenshot: $(cat "$work/out.log")"

if "$game" --headless --frames 5 --at-frame 3 >/dev/null 2>&1; then
    fail "--at-frame without --screenshot was accepted"
fi
echo "headless screenshot: ok"
