#!/usr/bin/env bash
# The hand-over under mutter, which guards the focus: with the group open
# and another window activated as a taskbar does it (_NET_ACTIVE_WINDOW from
# a pager), a second start of the group brings the open window to the front
# and gives it the focus, each time, with a startup id of the launcher's
# that carries the time of the start as without one (a start from a
# terminal). An activation stamped with an older time would only mark the
# window as demanding attention. Skipped where mutter is not installed.
source "$(dirname "$0")/lib.sh"
e2e_start mutter

e2e_qorn games
win="$(e2e_wait_window '^Games - Games$')" || fail "no group window"
e2e_wait_managed "$win" || fail "mutter did not take the group window on"
"$QORN_TEST_BINARY_DIR/tests/support/qorn_window_probe" Terminal >>"$E2E_DIR/probe.log" 2>&1 &
E2E_PIDS+=($!)
term="$(e2e_wait_window '^Terminal$')" || fail "no other window"
e2e_wait_managed "$term" || fail "mutter did not take the other window on"

active() { xdotool getactivewindow 2>/dev/null || true; }
# Whether window $1 is stacked above window $2.
above() {
    local w top=""
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        [ $((w)) = "$1" ] && top=first
        [ $((w)) = "$2" ] && top=second
    done
    [ "$top" = first ]
}

for n in 1 2 3 4; do
    xdotool windowactivate "$term"
    for i in $(seq 1 200); do [ "$(active)" = "$term" ] && above "$term" "$win" && break; sleep 0.05; done
    [ "$(active)" = "$term" ] || fail "start $n: the taskbar's activation of the other window did not take"
    if [ $((n % 2)) = 0 ]; then
        now="$(python3 -c 'import time; print(int(time.clock_gettime(time.CLOCK_MONOTONIC) * 1000) & 0xFFFFFFFF)')"
        DESKTOP_STARTUP_ID="launcher-$n-_TIME$now" "$QORN" games >>"$E2E_DIR/qorn.log" 2>&1 &
    else
        "$QORN" games >>"$E2E_DIR/qorn.log" 2>&1 &
    fi
    e2e_wait_exit $! || fail "start $n: the second start did not end"
    [ "$E2E_RC" = 0 ] || fail "start $n: the second start exited with $E2E_RC"
    for i in $(seq 1 200); do [ "$(active)" = "$win" ] && above "$win" "$term" && break; sleep 0.05; done
    [ "$(active)" = "$win" ] ||
        fail "start $n: $(xdotool getwindowname "$(active)") kept the focus; the group window: $(xprop -id "$win" _NET_WM_STATE)"
    above "$win" "$term" || fail "start $n: the group window is not on top"
    [ "$(e2e_count_windows '^Games - Games$')" = 1 ] || fail "start $n: a second Games window"
done
e2e_screenshot handover
kill -0 "$QORN_PID" || fail "the Games instance ended"
e2e_pass
