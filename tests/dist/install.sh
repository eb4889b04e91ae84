#!/bin/sh
# The installed game: `cmake --install` into a fresh prefix lays out the binary, the content and the
# desktop files; the installed binary, started from elsewhere and with the prefix moved, finds its
# content in the prefix, plays a level headless and saves under XDG_DATA_HOME, never in the prefix;
# without its content it stops and names the places it looked in; --content still overrides.
set -eu
cmake="$1"
build="$2"
source="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

id=io.github.pillarhop.PillarHop
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 \
    || fail "cmake --install exited with $?: $(tail -3 "$work/install.log")"

for file in bin/pillarhop share/pillarhop/fonts/Comfortaa-Bold.ttf share/applications/$id.desktop \
    share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg share/man/man6/pillarhop.6; do
    [ -s "$work/prefix/$file" ] || fail "the install has no $file"
done
for size in 16 32 48 64 128 256 512; do
    icon="$work/prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
    [ -s "$icon" ] || fail "the install has no ${size}x$size icon"
    # The PNG header's width and height, big-endian, at bytes 16 to 23.
    [ "$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')" = "0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))" ] \
        || fail "the ${size}x$size icon is not ${size}x$size pixels"
done
[ "$(ls "$work/prefix/bin")" = "pillarhop" ] || fail "bin/ holds more than the game: $(ls "$work/prefix/bin")"
[ -z "$(find "$work/prefix" -name '*tests*' -o -name '*bench*' -o -name '*Fuzz*')" ] \
    || fail "tests, benchmarks or fuzz targets were installed: $(find "$work/prefix" -name '*tests*' -o -name '*bench*' -o -name '*Fuzz*')"
cmp -s "$source/content/sprites/ui.json" "$work/prefix/share/pillarhop/sprites/ui.json" \
    || fail "share/pillarhop is not the content"

version=$("$work/prefix/bin/pillarhop" --version)
grep -q "<release version=\"${version#pillarhop }\"" "$work/prefix/share/metainfo/$id.metainfo.xml" \
    || fail "the metainfo has no release entry for $version"

# A prefix moved after installing still works: nothing in the binary points at where it was installed.
mv "$work/prefix" "$work/moved"
game="$work/moved/bin/pillarhop"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
find "$work/moved" | sort >"$work/before.txt"
XDG_DATA_HOME="$work/xdg" "$game" --headless --autoplay --level 0:1 --seed 7 --frames 6000 \
    --until "Match Completed" --events "$work/events.jsonl" >"$work/out.log" 2>"$work/err.log" \
    || fail "the installed game exited with $?: $(tail -3 "$work/err.log")"
grep -Eq '"event":"(Pillar Reached|Perfect Landing)"' "$work/events.jsonl" || fail "the bot reached no pillar: $(tail -3 "$work/err.log")"
grep -q '"event":"Match Completed"' "$work/events.jsonl" || fail "the level was not completed: $(tail -3 "$work/out.log")"
grep -q "result=completed" "$work/out.log" || fail "the run did not end with the level completed: $(tail -3 "$work/out.log")"
[ -s "$work/xdg/Veltran/PillarHop/Save.pso" ] || fail "no save under XDG_DATA_HOME: $(find "$work/xdg" -type f)"
find "$work/moved" | sort >"$work/after.txt"
cmp -s "$work/before.txt" "$work/after.txt" || fail "the game wrote into its prefix: $(diff "$work/before.txt" "$work/after.txt")"

# Without its content the game stops, naming where it looked.
mv "$work/moved/share/pillarhop" "$work/content"
if XDG_DATA_HOME="$work/xdg" "$game" --headless --frames 10 >"$work/out.log" 2>"$work/err.log"; then
    fail "the game ran without its content"
fi
grep -q "no content folder found" "$work/err.log" || fail "no clear message without content: $(cat "$work/err.log")"
grep -qF "$work/moved/bin/content" "$work/err.log" || fail "the message does not name bin/content: $(cat "$work/err.log")"
grep -qF "$work/moved/share/pillarhop" "$work/err.log" || fail "the message does not name share/pillarhop: $(cat "$work/err.log")"

XDG_DATA_HOME="$work/xdg" "$game" --headless --frames 10 --content "$work/content" >"$work/out.log" 2>"$work/err.log" \
    || fail "--content did not stand in for the missing folder: $(tail -3 "$work/err.log")"
echo "installed, moved, played a level, refused without content, --content honoured: ok"
