#!/bin/sh
# A headless autoplay run's sound follows the saved switches: with music and sound effects on (a
# new player) the WAV is as long as the run and not silent; with both switches off in Save.pso the
# same run writes silence, every sample zero.
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# run NAME: the level's autoplay run on the data folder $work/data, its sound in $work/NAME.wav.
run() {
    "$game" --headless --autoplay --level 0:1 --data-dir "$work/data" --audio-out "$work/$1.wav" \
        >"$work/$1.log" 2>"$work/$1.err" || fail "the $1 run exited with $?: $(tail -3 "$work/$1.err")"
    frames=$(sed -nE 's/.* frames=([0-9]+).*/\1/p' "$work/$1.log")
    [ -n "$frames" ] || fail "the $1 run printed no frame count: $(cat "$work/$1.log")"
    bytes=$((frames * 800 * 2 * 4))
    [ "$(wc -c <"$work/$1.wav")" -eq $((44 + bytes)) ] \
        || fail "the $1 run's sound is not its $frames frames: $(wc -c <"$work/$1.wav") bytes"
}

# silent NAME: every sample of $work/NAME.wav is zero.
silent() { tail -c +45 "$work/$1.wav" | cmp -s -n "$bytes" - /dev/zero; }

run on
silent on && fail "the run with the switches on is silent"

# The save holds one string, its length in two 7-bit bytes after a 22-byte header, then 0B.
save="$work/data/Save.pso"
length=$(($(wc -c <"$save") - 25))
head -c 24 "$save" | tail -c 2 | od -An -tu1 | {
    read -r low high
    [ $((low - 128 + high * 128)) -eq "$length" ] || fail "unexpected save layout"
}
tail -c +25 "$save" | head -c "$length" |
    sed 's/"Music":true/"Music":false/; s/"SoundEffect":true/"SoundEffect":false/' >"$work/progress.json"
grep -q '"Music":false,"SoundEffect":false' "$work/progress.json" || fail "the switches were not found in the save"
length=$(wc -c <"$work/progress.json")
{
    head -c 22 "$save"
    printf "\\$(printf '%03o' $((length % 128 + 128)))\\$(printf '%03o' $((length / 128)))"
    cat "$work/progress.json"
    printf '\013'
} >"$work/Save.pso"
mv "$work/Save.pso" "$save"

run off
grep -q "Save.pso" "$work/off.err" && fail "the edited save was not read: $(grep Save.pso "$work/off.err")"
silent off || fail "the run with both switches off is not silent"
echo "switches in the sound: ok"
