#!/bin/sh
# A default headless run writes only the summary line (and no info line on either stream);
# --verbose and -v bring the info lines back on stderr.
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$game" --headless --autoplay --level 0:1 --frames 600 --data-dir "$work/data" \
    >"$work/out.log" 2>"$work/err.log" || fail "the default run exited with $?: $(tail -3 "$work/err.log")"
[ "$(wc -l <"$work/out.log")" -eq 1 ] || fail "stdout is not one summary line: $(head -5 "$work/out.log")"
grep -q "^result=.* frames=600$" "$work/out.log" || fail "no summary line: $(cat "$work/out.log")"
if grep -q "\[info\]" "$work/out.log" "$work/err.log"; then
    fail "info lines without --verbose: $(grep -h "\[info\]" "$work/out.log" "$work/err.log" | head -3)"
fi
if grep -qv "^\[\(warning\|error\)\]" "$work/err.log"; then
    fail "stderr holds more than warnings and errors: $(grep -v "^\[\(warning\|error\)\]" "$work/err.log" | head -3)"
fi

for flag in --verbose -v; do
    "$game" --headless --autoplay --level 0:1 --frames 600 --data-dir "$work/data$flag" "$flag" \
        >"$work/out.log" 2>"$work/err.log" || fail "the $flag run exited with $?"
    grep -q '^\[info\] Saving Data Offline completed$' "$work/err.log" || fail "$flag shows no save"
    grep -q "^result=.* frames=600$" "$work/out.log" || fail "$flag run has no summary line"
done
echo "quiet by default, info lines with --verbose: ok"
