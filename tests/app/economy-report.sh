#!/bin/sh
# --economy-report plays the first Story world (--worlds 1) with one seed, prints its tables as
# text or as Markdown with a progress line on stderr, and exits 0; its flags are refused where
# they cannot work.
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing a check starts may reach the user's own data folder.
XDG_DATA_HOME="$work/home"
export XDG_DATA_HOME

fail() { echo "FAIL: $*" >&2; exit 1; }

refused() {
    expected="$1"
    shift
    if "$game" "$@" >"$work/out.log" 2>"$work/err.log"; then
        fail "'$*' was accepted"
    fi
    grep -qF -- "$expected" "$work/err.log" || fail "'$*': no error saying '$expected': $(cat "$work/err.log")"
    [ ! -s "$work/out.log" ] || fail "'$*' printed a report: $(cat "$work/out.log")"
}
refused "--format requires --economy-report" --format md
refused "--worlds requires --economy-report" --worlds 1
refused "--format: html not in {text,md}" --economy-report --format html
refused "--seeds: needs --validate-levels or --economy-report" --seeds 2
refused "--jobs: needs --validate-levels or --economy-report" --jobs 2
refused "--validate-levels excludes --economy-report" --economy-report --validate-levels
refused "--level excludes --economy-report" --economy-report --level 0:1
refused "--endless excludes --economy-report" --economy-report --endless
refused "--worlds: expected a whole number, 1 or more, got '0'" --economy-report --worlds 0

"$game" --economy-report --worlds 1 --seeds 1 --jobs 2 >"$work/out.log" 2>"$work/err.log" \
    || fail "the report on world 0 exited with $?: $(tail -3 "$work/err.log")"
# One world row: 8 matches, every level completed, a pass that buys world 1 (or says how many
# replays it takes), the golden coins against the 24 a world holds.
grep -Eq "^0 Sunny Meadows +8 +[0-9]+ +[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9]+ +[0-9]+/24 +[0-9]+ +[0-9.]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+/[0-9]+$" "$work/out.log" \
    || fail "no row for world 0: $(cat "$work/out.log")"
[ "$(grep -c "^Character " "$work/out.log")" -ge 1 ] || fail "no coin character rows: $(cat "$work/out.log")"
grep -Eq "^10 +1 +[0-9.]+ +[0-9.]+ +[0-9.]+ +[0-9.]+$" "$work/out.log" || fail "no Endless row: $(cat "$work/out.log")"
# Not a terminal: the progress comes as plain lines, the last one at the end.
grep -q "^measuring 11/11 matches (2 workers, " "$work/err.log" || fail "no progress lines: $(cat "$work/err.log")"

"$game" --economy-report --worlds 1 --seeds 1 --format md >"$work/out.log" 2>"$work/err.log" \
    || fail "the Markdown report exited with $?: $(tail -3 "$work/err.log")"
grep -q "^| world | matches | completed % |" "$work/out.log" || fail "no Markdown header: $(cat "$work/out.log")"
grep -q "^| --- | ---: | ---: |" "$work/out.log" || fail "no Markdown rule: $(cat "$work/out.log")"
grep -Eq "^\| 0 Sunny Meadows \| 8 \| " "$work/out.log" || fail "no Markdown row for world 0: $(cat "$work/out.log")"
echo "economy report flags and a one-world report: ok"
