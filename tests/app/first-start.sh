#!/bin/sh
# The game's first and second start from the command line: the save is created, then read back;
# a damaged save is kept aside and the game still reaches the gameplay scene.
set -eu
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$game" --headless --verbose --frames 120 --data-dir "$data" 2>"$data/first.log" || fail "first start exited with $?"
grep -q "Saving Data Offline completed" "$data/first.log" || fail "first start did not create the save"
grep -q 'Scene "GamePlay" loaded' "$data/first.log" || fail "first start did not reach the gameplay scene"
head -c 22 "$data/Save.pso" | od -An -tx1 | tr -d ' \n' | grep -qx "0001000000ffffffff01000000000000000601000000" \
    || fail "the save does not start with the header and the string record"
[ "$(tail -c 1 "$data/Save.pso" | od -An -tx1 | tr -d ' \n')" = "0b" ] || fail "the save does not end with 0B"

"$game" --headless --verbose --frames 120 --data-dir "$data" 2>"$data/second.log" || fail "second start exited with $?"
grep -q "Retrieving Data Offline completed" "$data/second.log" || fail "second start did not read the save"

printf 'not a save' > "$data/Save.pso"
"$game" --headless --verbose --frames 120 --data-dir "$data" 2>"$data/third.log" || fail "start with a damaged save exited with $?"
grep -q 'Scene "GamePlay" loaded' "$data/third.log" || fail "a damaged save stopped the game"
[ "$(cat "$data/Save.pso.unreadable")" = "not a save" ] || fail "the damaged save was not kept"
echo "first start, second start and damaged save: ok"
