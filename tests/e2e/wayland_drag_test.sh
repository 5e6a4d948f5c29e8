#!/usr/bin/env bash
# Reordering by drag under a Wayland compositor, with the compositor's own
# pointer: press on an item, move, release over another cell. The release
# reaches the item although it was hidden meanwhile and the pointer cannot
# be grabbed or confined there, the drag cursor has an image, and the new
# order is what the group file keeps after File > Exit.
# Without sway or Qt's Wayland plugin, or when sway cannot start here, the
# test is skipped (exit 77).
source "$(dirname "$0")/lib.sh"
e2e_sway

source "$(dirname "$0")/grid_drag.sh"
shelf_group

WAYLAND_DEBUG=1 "$QORN" shelf 2>"$E2E_DIR/qorn.wl" &
QORN_PID=$!
E2E_PIDS+=("$QORN_PID")
e2e_sway_wait_focused "$QORN_PID" || fail "the group window did not show with the focus: $(e2e_sway_windows)"
read -r X Y WIDTH HEIGHT <<<"$(e2e_sway_windows | awk -v pid="$QORN_PID" '$1 == pid { print $3, $4, $5, $6 }')"
grid_geometry 4

drag 3 0    # Delta onto Alpha's cell: Delta Alpha Beta Gamma
drag 1 2    # Alpha onto Beta's cell:  Delta Beta Alpha Gamma

# The drag cursor's surface got a buffer: the centre of a 32 x 32 image is
# its hot spot.
awk '/wl_pointer@[0-9]+\.set_cursor\([0-9]+, wl_surface@[0-9]+, 16, 16\)/ {
         match($0, /wl_surface@[0-9]+/); surface = substr($0, RSTART, RLENGTH); next }
     surface != "" && index($0, "-> " surface ".attach(") { seen = 1; if (index($0, "attach(nil")) bad = 1; surface = "" }
     END { exit !(seen && !bad) }' "$E2E_DIR/qorn.wl" ||
  fail "the drag cursor has no image: $(grep -E 'set_cursor|mmap' "$E2E_DIR/qorn.wl" | tail -5)"

# File > Exit by the keyboard; the menu is a popup surface of its own.
popups() { grep -c 'xdg_surface@[0-9]*\.get_popup' "$E2E_DIR/qorn.wl" || true; }
before="$(popups)"
xdotool key --clearmodifiers alt+f
for i in $(seq 1 100); do [ "$(popups)" -gt "$before" ] && break; sleep 0.05; done
[ "$(popups)" -gt "$before" ] || fail "the File menu did not open"
xdotool key x
e2e_wait_exit "$QORN_PID" || fail "File > Exit did not end the program"
[ "$E2E_RC" = 0 ] || fail "exit code $E2E_RC"

check_shelf_order
e2e_pass
