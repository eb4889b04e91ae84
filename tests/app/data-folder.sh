#!/bin/sh
# Without --data-dir the save goes to the per-user data folder, $XDG_DATA_HOME/Veltran/PillarHop/:
# the folder every earlier version wrote to, so existing saves are found.
set -eu
game="$1"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

XDG_DATA_HOME="$home" "$game" --headless --frames 120 >"$home/out.log" 2>"$home/err.log" \
    || fail "the run exited with $?: $(tail -3 "$home/err.log")"
[ -s "$home/Veltran/PillarHop/Save.pso" ] || fail "no save in $home/Veltran/PillarHop: $(find "$home" -type f)"
echo "save in the per-user data folder: ok"
