#!/bin/sh
# SIGTERM, SIGINT, SIGHUP and SIGQUIT each end a headless run the way quitting does: the run exits
# with 0 and the progress is saved. Under nohup a hang-up is ignored and the run goes on.
set -eu
game="$1"
work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill -KILL "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits until the run in $1 has saved at start and reached the gameplay scene: from then on it
# holds its signal handlers, and the save on disk is removed so only the quit's save can bring it back.
wait_for_gameplay() {
    tries=0
    until grep -q 'Scene "GamePlay" loaded' "$1/err.log" 2>/dev/null; do
        kill -0 "$pid" 2>/dev/null || fail "the run in $1 ended early: $(tail -3 "$1/err.log")"
        tries=$((tries + 1))
        [ "$tries" -lt 1200 ] || fail "the run in $1 never reached the gameplay scene"
        sleep 0.1
    done
    [ -s "$1/Save.pso" ] || fail "no save at start in $1"
    rm "$1/Save.pso"
}

# A shell's background job starts with SIGINT and SIGQUIT ignored, and whoever runs the tests may
# ignore SIGHUP: each run starts with the four as a terminal session has them.
for signal in TERM INT HUP QUIT; do
    data="$work/$signal"
    mkdir "$data"
    env --default-signal=TERM,INT,HUP,QUIT "$game" --headless --verbose --frames 100000000 --data-dir "$data" \
        >"$data/out.log" 2>"$data/err.log" &
    pid=$!
    wait_for_gameplay "$data"
    kill -"$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "SIG$signal: the run exited with $status: $(tail -3 "$data/err.log")"
    grep -q "^\[info\] Quitting on SIG$signal$" "$data/err.log" || fail "SIG$signal: no quitting line"
    grep -q "^\[info\] Game Session Offline Saved" "$data/err.log" || fail "SIG$signal: the quit did not save"
    [ -s "$data/Save.pso" ] || fail "SIG$signal: no save in $data"
done

# Under nohup the hang-up is ignored: the run is still going when SIGTERM ends it. The hang-up is
# sent first, so a caught one would be the signal the run quits on.
data="$work/nohup"
mkdir "$data"
nohup env --default-signal=TERM "$game" --headless --verbose --frames 100000000 --data-dir "$data" \
    >"$data/out.log" 2>"$data/err.log" &
pid=$!
wait_for_gameplay "$data"
kill -HUP "$pid"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "nohup: the run exited with $status: $(tail -3 "$data/err.log")"
grep -q "^\[info\] Quitting on SIGTERM$" "$data/err.log" || fail "nohup: not ended by SIGTERM: $(tail -3 "$data/err.log")"
[ -s "$data/Save.pso" ] || fail "nohup: no save in $data"
echo "quit signals save the progress: ok"
