#!/bin/sh
# The bot given a match takes the revive its first death offers and plays on: on Story world 11,
# level 6, seed 1, it dies once, is revived and completes the level (by frame 5526).
set -eu
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$game" --headless --level 11:6 --autoplay --seed 1 --frames 6000 --data-dir "$data" \
    --events "$data/events.jsonl" >"$data/out.txt" 2>/dev/null || fail "the run exited with $?"
names=$(grep -o '"event":"\(Player Death\|Player Resurrect Success\|Level Load\|Match Completed\)"' \
    "$data/events.jsonl" | sed 's/"event":"\(.*\)"/\1/' | head -4 | tr '\n' ',')
[ "$names" = "Level Load,Player Death,Player Resurrect Success,Match Completed," ] \
    || fail "expected a death, the revive and the level completed, got: $names"
grep -q '^result=death ' "$data/out.txt" || fail "the death's summary line is missing"
grep -q '^result=completed ' "$data/out.txt" || fail "the completed match's summary line is missing"
echo "the bot takes the revive and plays on: ok"
