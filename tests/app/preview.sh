#!/bin/sh
# The designers' preview from the command line: a logic unit, a backdrop or a level is pictured
# headless; nothing is read from or written to a save; what the content does not have is refused
# before the run starts, naming it.
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
XDG_DATA_HOME="$work/home"
export XDG_DATA_HOME

fail() { echo "FAIL: $*" >&2; exit 1; }

for asked in "--preview-unit 3" "--preview-backdrop 1" "--preview-level 1:2" "--preview"; do
    name=$(echo "$asked" | tr -c 'a-z0-9\n' '_')
    # shellcheck disable=SC2086
    "$game" $asked --headless --screenshot "$work/$name.png" --at-frame 60 >"$work/out.log" 2>"$work/err.log" \
        || fail "$asked exited with $?: $(tail -3 "$work/err.log")"
    grep -q "screenshot of frame 60 written to $work/$name.png" "$work/out.log" || fail "$asked: no screenshot line"
    [ "$(head -c 8 "$work/$name.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$asked: not a PNG"
done

# A preview plays on past the end of a match: the bot dies or finishes, the next match starts.
"$game" --preview-level 1:0 --headless --autoplay --seed 4 --frames 2400 --events "$work/events.jsonl" \
    >"$work/out.log" 2>"$work/err.log" || fail "the preview with the bot exited with $?: $(tail -3 "$work/err.log")"
[ "$(grep -c '"event":"Match Started"' "$work/events.jsonl")" -ge 2 ] \
    || fail "no second match in the preview: $(grep -c 'Match Started' "$work/events.jsonl")"

[ -z "$(find "$work/home" -name 'Save.pso*' 2>/dev/null)" ] || fail "the preview wrote a save"

for refused in "--preview-unit 999:there is no logic unit 999" \
    "--preview-backdrop 99:there is no backdrop world 99" \
    "--preview-level 99:0:there is no Story world 99" \
    "--preview-level 0:50:there is no level of world 0 50"; do
    flags=${refused%%:there*}
    message=${refused#"$flags":}
    # shellcheck disable=SC2086
    if "$game" $flags --headless --frames 2 >"$work/out.log" 2>"$work/err.log"; then
        fail "$flags was accepted"
    fi
    grep -qF "$message" "$work/err.log" || fail "$flags: no error saying '$message': $(cat "$work/err.log")"
done

for wrong in "--preview-unit 1 --preview-backdrop 2" "--preview --level 0:0" "--preview-level x" \
    "--preview-unit -1" "--preview --validate-levels"; do
    # shellcheck disable=SC2086
    if "$game" $wrong --headless --frames 2 >/dev/null 2>&1; then
        fail "'$wrong' was accepted"
    fi
done
echo "preview: ok"
