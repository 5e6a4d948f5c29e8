#!/usr/bin/env bash
# Start a group, start it again (the same single window comes to the front),
# open the help viewer, close through File > Exit; the files are written.
source "$(dirname "$0")/lib.sh"
e2e_start

e2e_qorn games
first=$QORN_PID
win="$(e2e_wait_window '^Games - Games$')" || fail "no window 'Games - Games'"

# A second start hands over and exits without a window of its own.
"$QORN" games >>"$E2E_DIR/qorn.log" 2>&1 &
second=$!
e2e_wait_exit "$second" || fail "the second start did not end"; rc=$E2E_RC
[ "$rc" = 0 ] || fail "the second start exited with $rc"
[ "$(e2e_count_windows '^Games - Games$')" = 1 ] || fail "more than one Games window"
kill -0 "$first" || fail "the first instance ended"

# ... also out of the minimised state.
e2e_minimize "$win" || fail "the window manager did not minimise the window"
"$QORN" games >>"$E2E_DIR/qorn.log" 2>&1 &
e2e_wait_exit $! || fail "the third start did not end"; rc=$E2E_RC
[ "$rc" = 0 ] || fail "the third start exited with $rc"
e2e_wait_wm_state --not "$win" '*HIDDEN*' ||
    fail "the window stayed minimised: $(xprop -id "$win" _NET_WM_STATE 2>&1)"

# ... and out of the maximised state.
wm_state() { xprop -id "$win" _NET_WM_STATE 2>/dev/null || true; }
wmctrl -i -r "$win" -b add,maximized_vert,maximized_horz
e2e_wait_wm_state "$win" '*MAXIMIZED*' || fail "the window manager did not maximise the window"
"$QORN" games >>"$E2E_DIR/qorn.log" 2>&1 &
e2e_wait_exit $! || fail "the start over a maximised window did not end"
[ "$E2E_RC" = 0 ] || fail "the start over a maximised window exited with $E2E_RC"
e2e_wait_wm_state --not "$win" '*MAXIMIZED*' || fail "the window stayed maximised: $(wm_state)"

# Help > Contents opens the viewer.
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
e2e_key_opens --clearmodifiers alt+h || fail "the Help menu did not open"
xdotool key c
help="$(e2e_wait_window 'Help')" || fail "no help window"
e2e_screenshot "help"

# File > Exit ends the process with 0 and closes the help it opened.
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
e2e_key_opens --clearmodifiers alt+f || fail "the File menu did not open"
xdotool key x
e2e_wait_exit "$first" || fail "File > Exit did not end the program"; rc=$E2E_RC
[ "$rc" = 0 ] || fail "exit code $rc"
[ "$(e2e_count_windows 'Help')" = 0 ] || fail "the help window outlived the group window"

ini="$XDG_CONFIG_HOME/Quorlane.ini"
grep -q '^\[Games\]' "$ini" || fail "no [Games] section in $ini"
grep -q '^Window=' "$ini" || fail "no Window key in $ini"
grep -q '^nOnUse=0' "$ini" || fail "no nOnUse key in $ini"
grp="$XDG_DATA_HOME/quorlane/games.qrn"
grep -q '^nItem=0' "$grp" || fail "no nItem in $grp"
grep -q '^uAuthority=0' "$grp" || fail "no uAuthority in $grp"
e2e_pass
