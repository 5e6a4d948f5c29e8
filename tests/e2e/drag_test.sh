#!/usr/bin/env bash
# Reordering by drag with the real mouse: press on an item, move, release
# over another cell. The item hides while it is dragged, shows again at its
# new place with the focus, and the new order is what the group file keeps
# after File > Exit.
source "$(dirname "$0")/lib.sh"
e2e_start

source "$(dirname "$0")/grid_drag.sh"
shelf_group

e2e_qorn shelf
win="$(e2e_wait_window '^Shelf - Shelf$')" || fail "no window 'Shelf - Shelf'"
eval "$(xdotool getwindowgeometry --shell "$win")"
grid_geometry 4

drag 3 0    # Delta onto Alpha's cell: Delta Alpha Beta Gamma
drag 1 2    # Alpha onto Beta's cell:  Delta Beta Alpha Gamma
e2e_screenshot "after-drags"

# File > Exit by the keyboard.
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
e2e_key_opens --clearmodifiers alt+f || fail "the File menu did not open"
xdotool key x
e2e_wait_exit "$QORN_PID" || fail "File > Exit did not end the program"
[ "$E2E_RC" = 0 ] || fail "exit code $E2E_RC"

check_shelf_order
e2e_pass
