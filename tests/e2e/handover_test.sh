#!/usr/bin/env bash
# The hand-over between real instances: a group opened from two directories
# is one group, and ten starts of one group at the same moment end with
# exactly one window.
source "$(dirname "$0")/lib.sh"
e2e_start

mkdir -p "$E2E_DIR/a" "$E2E_DIR/b"
e2e_qorn "$E2E_DIR/a/work"
first=$QORN_PID
e2e_wait_window '^Work - Work$' >/dev/null || fail "no window 'Work - Work'"
"$QORN" "$E2E_DIR/b/WORK.qrn" >>"$E2E_DIR/qorn.log" 2>&1 &
e2e_wait_exit $! || fail "the start from the other directory did not end"; rc=$E2E_RC
[ "$rc" = 0 ] || fail "the start from the other directory exited with $rc"
[ "$(e2e_count_windows '^Work - Work$')" = 1 ] || fail "two Work windows"

# Another group opens a window of its own beside it.
e2e_qorn games
e2e_wait_window '^Games - Games$' >/dev/null || fail "no window for a second group"
kill -0 "$first" || fail "the Work instance ended"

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
