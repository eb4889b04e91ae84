#!/bin/sh
# A --data-dir that cannot hold the save stops the start at once, naming the folder and the reason,
# instead of playing a run whose progress is silently lost.
set -eu
game="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'not a folder' > "$scratch/file"
for folder in "$scratch/file" "$scratch/file/PillarHop"; do
    if "$game" --headless --frames 60 --data-dir "$folder" >"$scratch/out.log" 2>"$scratch/err.log"; then
        fail "--data-dir $folder exited with 0"
    fi
    grep -qF "the data folder $folder cannot be written (Not a directory)" "$scratch/err.log" \
        || fail "--data-dir $folder: the reason is not given: $(cat "$scratch/err.log")"
done
[ "$(cat "$scratch/file")" = "not a folder" ] || fail "the file given as the folder was changed"
echo "unwritable --data-dir stops the start with its reason: ok"
