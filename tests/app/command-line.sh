#!/bin/sh
# The command line refuses what cannot work before a run starts: an --until name the game never
# sends (the run would never end), --validate-levels with Endless or a level that does not exist;
# --validate-levels with --level reports that level alone, with its taps and seconds per pillar
# and its world's row of the per-world table, with a progress line on stderr; --seeds sets the attempts.
set -eu
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing a check starts may reach the user's own data folder.
XDG_DATA_HOME="$work/home"
export XDG_DATA_HOME

fail() { echo "FAIL: $*" >&2; exit 1; }

# --frames ends a run whose --until is wrongly accepted, so the check fails instead of hanging.
for name in "No Such Event" "MatchCompleted" "match completed" "Match Completed " ""; do
    if "$game" --headless --frames 600 --data-dir "$work/data" --until "$name" >"$work/out.log" 2>"$work/err.log"; then
        fail "--until '$name' was accepted"
    fi
    grep -qF "'$name' is not an event the game sends" "$work/err.log" \
        || fail "--until '$name': no error naming it: $(cat "$work/err.log")"
    hints=$(grep -cF "did you mean 'Match Completed'?" "$work/err.log" || true)
    [ "$hints" -eq "$([ "$name" = MatchCompleted ] && echo 1 || echo 0)" ] \
        || fail "--until '$name': wrong hint: $(cat "$work/err.log")"
done

# Accepted names end the run when they are sent, before --frames does.
for name in "Level Load" "Match Started"; do
    "$game" --headless --autoplay --level 0:0 --frames 600 --data-dir "$work/data" --until "$name" \
        >"$work/out.log" 2>"$work/err.log" || fail "--until '$name' exited with $?: $(tail -3 "$work/err.log")"
    grep -q "frames=600$" "$work/out.log" && fail "--until '$name' did not end the run: $(cat "$work/out.log")"
done

"$game" --validate-levels --level 0:1 --jobs 2 >"$work/out.log" 2>"$work/err.log" \
    || fail "validating level 0:1 exited with $?: $(tail -3 "$work/err.log")"
[ "$(grep -c "^level " "$work/out.log")" -eq 1 ] || fail "not one level reported: $(cat "$work/out.log")"
grep -q "^level 0:1 completed " "$work/out.log" || fail "level 0:1 not reported: $(cat "$work/out.log")"
grep -q "^1 of 1 Story levels beaten by the bot$" "$work/out.log" || fail "no total for one level: $(cat "$work/out.log")"
grep -Eq "^level 0:1 completed [0-5]/5 perfect [0-9]+% coins [0-9.]+ taps/pillar [0-9.]+ s/pillar [0-9.]+ deaths/attempt [0-9.]+$" "$work/out.log" \
    || fail "no taps and seconds per pillar for level 0:1: $(cat "$work/out.log")"
grep -Eq "^world +levels +completed % +perfect % +taps/pillar +s/pillar +deaths/attempt$" "$work/out.log" \
    || fail "no per-world table: $(cat "$work/out.log")"
[ "$(grep -Ec "^[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9.]+ +[0-9.]+ +[0-9.]+$" "$work/out.log")" -eq 1 ] \
    || fail "not one world row for one level: $(cat "$work/out.log")"
# Not a terminal: the progress comes as plain lines, the last one at the end.
grep -q "^validating 5/5 attempts (2 workers, " "$work/err.log" || fail "no progress lines: $(cat "$work/err.log")"
"$game" --validate-levels --level 0:1 --seeds 2 --jobs 1 >"$work/out.log" 2>"$work/err.log" \
    || fail "validating level 0:1 with two seeds exited with $?: $(tail -3 "$work/err.log")"
grep -Eq "^level 0:1 completed [0-2]/2 " "$work/out.log" || fail "--seeds 2 not played twice: $(cat "$work/out.log")"

for level in 999:0 0:999; do
    if "$game" --validate-levels --level "$level" >"$work/out.log" 2>"$work/err.log"; then
        fail "validating the missing level $level was accepted"
    fi
    grep -qF "there is no Story level $level to validate" "$work/err.log" \
        || fail "no error naming $level: $(cat "$work/err.log")"
    [ ! -s "$work/out.log" ] || fail "a report for the missing level $level: $(cat "$work/out.log")"
done
if "$game" --validate-levels --endless >"$work/out.log" 2>"$work/err.log"; then
    fail "--validate-levels --endless was accepted"
fi
grep -qF -- "--endless excludes --validate-levels" "$work/err.log" || fail "no error for Endless: $(cat "$work/err.log")"
echo "command-line refusals and one-level validation: ok"
