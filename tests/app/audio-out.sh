#!/bin/sh
# A headless run's sound: --audio-out writes the mix as a WAV file as long as the run (48 kHz stereo
# float, 800 samples a frame); it replaces a regular file and nothing else, and a write that fails
# ends the run with the reason and a non-zero exit.
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$game" --headless --frames 120 --data-dir "$work/data" --audio-out "$work/run.wav" \
    >"$work/out.log" 2>"$work/err.log" || fail "the run exited with $?: $(tail -3 "$work/err.log")"
grep -q "sound of 2.00 s written to $work/run.wav" "$work/out.log" || fail "no sound line: $(cat "$work/out.log")"
[ "$(head -c 4 "$work/run.wav")" = "RIFF" ] || fail "not a WAV file"
[ "$(wc -c <"$work/run.wav")" -eq $((44 + 120 * 800 * 2 * 4)) ] || fail "not 120 frames of sound: $(wc -c <"$work/run.wav") bytes"

printf 'old' >"$work/old.wav"
"$game" --headless --frames 2 --data-dir "$work/data" --audio-out "$work/old.wav" >/dev/null 2>"$work/err.log" \
    || fail "the run over a regular file exited with $?: $(tail -3 "$work/err.log")"
[ "$(head -c 4 "$work/old.wav")" = "RIFF" ] || fail "the old file was not replaced"

mkfifo "$work/pipe"
mkdir "$work/folder"
ln -s "$work/old.wav" "$work/link.wav"
for refused in "pipe:a named pipe" "folder:a directory" "link.wav:a symbolic link"; do
    name=${refused%%:*}
    kind=${refused#*:}
    if "$game" --headless --frames 2 --data-dir "$work/data" --audio-out "$work/$name" \
        >"$work/out.log" 2>"$work/err.log"; then
        fail "sound over $kind was accepted"
    fi
    grep -q "Cannot write sound $work/$name: it is $kind" "$work/err.log" \
        || fail "no error naming $work/$name as $kind: $(cat "$work/err.log")"
done
[ -p "$work/pipe" ] || fail "the pipe was replaced"
[ "$(readlink "$work/link.wav")" = "$work/old.wav" ] || fail "the link was replaced"

if "$game" --headless --frames 2 --data-dir "$work/data" --audio-out "$work/missing/run.wav" \
    >"$work/out.log" 2>"$work/err.log"; then
    fail "sound that could not be written ended the run with 0"
fi
grep -q "Cannot write sound $work/missing/run.wav: No such file or directory" "$work/err.log" \
    || fail "no error naming the unwritable file and why: $(cat "$work/err.log")"

if "$game" --frames 2 --audio-out "$work/window.wav" >/dev/null 2>&1; then
    fail "--audio-out without --headless was accepted"
fi
echo "headless sound: ok"
