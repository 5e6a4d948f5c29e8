#!/usr/bin/env bash
# Help > About from the keyboard opens the About box over the group window,
# 6 and 15 dialog units from its client area's corner; Enter closes it and
# the group window takes keys again.
source "$(dirname "$0")/lib.sh"
e2e_start

e2e_qorn games
win="$(e2e_wait_window '^Games - Games$')" || fail "no group window"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
e2e_key_opens --clearmodifiers alt+h || fail "the Help menu did not open"
xdotool key a
about="$(e2e_wait_window '^About$')" || fail "no About box"
e2e_screenshot about
eval "$(xdotool getwindowgeometry --shell "$win")"
gx=$X gy=$Y
eval "$(xdotool getwindowgeometry --shell "$about")"
# Right of and below the group window's corner, not centred on the screen.
[ "$X" -gt "$gx" ] && [ "$Y" -gt "$gy" ] || fail "About box at $X,$Y, group window at $gx,$gy"
[ $((X - gx)) -lt 60 ] && [ $((Y - gy)) -lt 120 ] || fail "About box at $X,$Y is not at the group window ($gx,$gy)"

xdotool key Return
for i in $(seq 1 100); do [ "$(e2e_count_windows '^About$')" = 0 ] && break; sleep 0.05; done
[ "$(e2e_count_windows '^About$')" = 0 ] || fail "Enter did not close the About box"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers alt+F4
e2e_wait_exit "$QORN_PID" || fail "Alt+F4 did not end the program"
[ "$E2E_RC" = 0 ] || fail "exit code $E2E_RC"
e2e_pass
