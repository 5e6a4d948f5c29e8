#!/usr/bin/env bash
# The hand-over between real instances: a group file opened by two paths is
# one group; a start of a group whose instance is stopped, or whose name a
# stranger holds, tells the user and opens nothing; and ten starts of one
# group at the same moment end with exactly one window.
source "$(dirname "$0")/lib.sh"
e2e_start

mkdir -p "$E2E_DIR/a" "$E2E_DIR/b"
e2e_qorn "$E2E_DIR/a/work"
first=$QORN_PID
e2e_wait_window '^Work - Work$' >/dev/null || fail "no window 'Work - Work'"
(qorn="$(realpath "$QORN")" && cd "$E2E_DIR/b" && exec "$qorn" ../a/work.qrn) >>"$E2E_DIR/qorn.log" 2>&1 &
e2e_wait_exit $! || fail "the start from the other directory did not end"; rc=$E2E_RC
[ "$rc" = 0 ] || fail "the start from the other directory exited with $rc"
[ "$(e2e_count_windows '^Work - Work$')" = 1 ] || fail "two Work windows"

# Another group opens a window of its own beside it.
e2e_qorn games
e2e_wait_window '^Games - Games$' >/dev/null || fail "no window for a second group"
kill -0 "$first" || fail "the Work instance ended"

# Answers the message box that the start PID shows with Enter, once the
# window manager has taken it on and given it the focus; fails when no box
# comes.
answer_box() {
    local what="$1" pid="$2" box
    box="$(e2e_wait_window '^Quorlane$')" || fail "$what: no message box"
    [ "$(xdotool getwindowpid "$box" 2>/dev/null)" = "$pid" ] || fail "$what: the box is not the start's"
    e2e_wait_managed "$box" || fail "$what: the window manager did not take the box on"
    e2e_focus "$box"
    xdotool key Return
}

# The Games instance stops: the next start of Games says so and ends, and
# the stopped window stays the only one.
kill -STOP "$QORN_PID"
games=$QORN_PID
"$QORN" games >>"$E2E_DIR/qorn.log" 2>&1 &
second=$!
E2E_PIDS+=("$second")
answer_box "a stopped instance" "$second"
e2e_wait_exit "$second" || { kill -CONT "$games"; fail "the start beside a stopped instance did not end"; }
rc=$E2E_RC
kill -CONT "$games"
[ "$rc" = 0 ] || fail "the start beside a stopped instance exited with $rc"
[ "$(e2e_count_windows '^Games - Games$')" = 1 ] || fail "not one Games window beside a stopped instance"

# A program that is no instance holds the bus name of a group, which names
# the group's file.
squatter_out="$E2E_DIR/squatter.out"
"$QORN_TEST_BINARY_DIR/tests/platform/remote_windows_test" --child squat "$(realpath -m "$XDG_DATA_HOME/quorlane/squat.qrn")" \
    >"$squatter_out" 2>>"$E2E_DIR/qorn.log" &
E2E_PIDS+=($!)
for i in $(seq 1 200); do grep -q ready "$squatter_out" 2>/dev/null && break; sleep 0.05; done
grep -q ready "$squatter_out" || fail "the squatter did not take the name"
"$QORN" squat >>"$E2E_DIR/qorn.log" 2>&1 &
third=$!
E2E_PIDS+=("$third")
answer_box "a stranger holding the name" "$third"
e2e_wait_exit "$third" || fail "the start beside a stranger did not end"; rc=$E2E_RC
[ "$rc" = 0 ] || fail "the start beside a stranger exited with $rc"
[ "$(e2e_count_windows '^Squat - Squat$')" = 0 ] || fail "a Squat window opened although its name is taken"

# Ten simultaneous starts of a new group.
pids=()
for i in $(seq 1 10); do
    "$QORN" office >>"$E2E_DIR/qorn.log" 2>&1 &
    pids+=($!)
done
E2E_PIDS+=("${pids[@]}")
e2e_wait_window '^Office - Office$' >/dev/null || fail "no Office window"
# All but the one that owns the group hand over and end.
for i in $(seq 1 200); do
    running=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && running=$((running + 1)); done
    [ "$running" -le 1 ] && break
    sleep 0.05
done
[ "$running" = 1 ] || fail "$running Office instances still running"
e2e_pass
