#!/bin/sh
# A headless screenshot: the PNG is written for the asked frame and the run then stops; it replaces
# a regular file, and nothing else: a pipe, a folder or a symbolic link at the path is refused.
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

"$game" --headless --level 0:0 --seed 4 --data-dir "$work/data" --screenshot "$work/moments.png" --at-frame 20,8 \
    --at-frame 14 >"$work/out.log" 2>"$work/err.log" || fail "the run of three pictures exited with $?"
for frame in 8 14 20; do
    grep -q "screenshot of frame $frame written to $work/moments-$frame.png" "$work/out.log" \
        || fail "no picture of frame $frame: $(cat "$work/out.log")"
    [ "$(head -c 8 "$work/moments-$frame.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] \
        || fail "frame $frame is not a PNG"
done
[ ! -e "$work/moments.png" ] || fail "several pictures also wrote the unnumbered name"
grep -q "frames=20" "$work/out.log" || fail "the run did not stop at the last picture: $(cat "$work/out.log")"
cmp -s "$work/moments-8.png" "$work/moments-20.png" && fail "frames 8 and 20 are the same picture"

# --window-size: the picture is the view of that size, and the game lays itself out for its shape.
png_size() { od -An -j16 -N8 -tu1 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }
for size in 1080x2340 1200x1600; do
    "$game" --headless --level 0:0 --seed 4 --data-dir "$work/data" --window-size "$size" --verbose \
        --screenshot "$work/$size.png" --at-frame 30 >"$work/out.log" 2>"$work/err.log" \
        || fail "the run at $size exited with $?: $(tail -3 "$work/err.log")"
    [ "$(png_size "$work/$size.png")" = "$size" ] || fail "the $size picture is $(png_size "$work/$size.png")"
done
grep -q "Aspect Ratio Selected = _4x3" "$work/err.log" || fail "1200x1600 was not taken as 4:3: $(cat "$work/err.log")"
for size in 0x960 540 540x960x2 wide; do
    if "$game" --headless --frames 2 --data-dir "$work/data" --window-size "$size" >"$work/out.log" 2>"$work/err.log"; then
        fail "--window-size $size was accepted"
    fi
    grep -qF "expected WxH" "$work/err.log" || fail "--window-size $size: no error saying why: $(cat "$work/err.log")"
done

printf 'old' >"$work/old.png"
"$game" --headless --level 0:0 --seed 4 --data-dir "$work/data" --screenshot "$work/old.png" --at-frame 2 \
    >"$work/out.log" 2>"$work/err.log" || fail "the run over a regular file exited with $?: $(tail -3 "$work/err.log")"
[ "$(head -c 8 "$work/old.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the old file was not replaced"

cp "$work/old.png" "$work/kept.png"
mkfifo "$work/pipe"
mkdir "$work/folder"
ln -s "$work/old.png" "$work/link.png"
for refused in "pipe:a named pipe" "folder:a directory" "link.png:a symbolic link"; do
    name=${refused%%:*}
    kind=${refused#*:}
    if "$game" --headless --level 0:0 --data-dir "$work/data" --screenshot "$work/$name" --at-frame 2 \
        >"$work/out.log" 2>"$work/err.log"; then
        fail "a screenshot over $kind was accepted"
    fi
    grep -q "Cannot write screenshot $work/$name: it is $kind" "$work/err.log" \
        || fail "no error naming $work/$name as $kind: $(cat "$work/err.log")"
done
[ -p "$work/pipe" ] || fail "the pipe was replaced"
[ -d "$work/folder" ] && [ -z "$(ls -A "$work/folder")" ] || fail "the folder was touched"
[ "$(readlink "$work/link.png")" = "$work/old.png" ] || fail "the link was replaced"
cmp -s "$work/old.png" "$work/kept.png" || fail "the link's target changed"
[ -z "$(find "$work" -maxdepth 1 -name '*.tmp-*')" ] || fail "a temporary file stayed behind"

if "$game" --headless --level 0:0 --data-dir "$work/data" --screenshot "$work/missing/shot.png" --at-frame 2 \
    >"$work/out.log" 2>"$work/err.log"; then
    fail "a screenshot that could not be written ended the run with 0"
fi
grep -q "Cannot write screenshot $work/missing/shot.png: No such file or directory" "$work/err.log" \
    || fail "no error naming the unwritable screenshot and why: $(cat "$work/err.log")"

if "$game" --headless --frames 5 --at-frame 3 >/dev/null 2>&1; then
    fail "--at-frame without --screenshot was accepted"
fi
echo "headless screenshot: ok"
