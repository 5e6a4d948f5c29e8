#!/usr/bin/env bash
# An item dragged from one group window to another under a Wayland
# compositor, with the compositor's own pointer: the drag leaves the first
# window as the data device's drag, the second window marks the cell under
# the pointer and takes the item there, and both group files say so at
# once. Then Ctrl+C in the second window and Ctrl+V in the first copy it
# back through the compositor's clipboard.
# Without sway or Qt's Wayland plugin, or when sway cannot start here, the
# test is skipped (exit 77).
source "$(dirname "$0")/lib.sh"
e2e_sway
source "$(dirname "$0")/grid_drag.sh"
source "$(dirname "$0")/transfer.sh"

printf '[Group]\nszDesc=West\nnItem=2\n0=Item0\n1=Item1\n[Item0]\nszDesc=Traveller\nszFilespec=/bin/echo\nszCmdArg=far away\n[Item1]\nszDesc=Stays\nszFilespec=/bin/true\n' \
    >"$GROUPS_HOME/west.qrn"
printf '[Group]\nszDesc=East\nnItem=1\n0=Item0\n[Item0]\nszDesc=Home\nszFilespec=/bin/true\n' >"$GROUPS_HOME/east.qrn"

# sway tiles the two windows side by side; each is found by its process.
open_sway_group() {
    local name="$1" items="$2" pid
    "$QORN" "$name" >>"$E2E_DIR/qorn-$name.log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    printf -v "${name}_PID" '%s' "$pid"
    e2e_sway_wait_focused "$pid" || fail "the $name window did not show with the focus: $(e2e_sway_windows)"
}
open_sway_group west 2
open_sway_group east 1
place() {
    read -r X Y WIDTH HEIGHT <<<"$(e2e_sway_windows | awk -v pid="${!1}" '$1 == pid { print $3, $4, $5, $6 }')"
}
place west_PID
grid_geometry 2
west_GEOMETRY="$X $Y $WIDTH $HEIGHT $CELL $TOP $BACKGROUND $ROW_Y"
place east_PID
grid_geometry 1
east_GEOMETRY="$X $Y $WIDTH $HEIGHT $CELL $TOP $BACKGROUND $ROW_Y"

count() { positions "$GROUPS_HOME/$1.qrn" | wc -l; }

# The drag: out of West over East's cell 1, let go once East marks it.
use_group west
sx="$(cell_x 0)" sy="$ROW_Y"
xdotool mousemove --sync "$sx" "$sy" mousedown 1 mousemove_relative -- 4 3
EXPECT=0 wait_for icon_pixels 0 || fail "the dragged item did not hide"
use_group east
tx="$(cell_x 1)" ty="$ROW_Y"
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --sync $((sx + (tx - sx) * step / 10)) $((sy + (ty - sy) * step / 10))
done
xdotool mousemove --sync $((tx + 1)) $((ty + 1))
wait_until mark_shows east 1 || fail "East does not mark its cell 1 for the item: $(e2e_sway_windows)"
xdotool mouseup 1
wait_until holds east 2 || fail "East did not take the item: $(cat "$GROUPS_HOME/east.qrn")"
wait_until holds west 1 || fail "West kept the moved item: $(cat "$GROUPS_HOME/west.qrn")"
item_fields "$GROUPS_HOME/east.qrn" 1 | grep -qx 'szCmdArg=far away' || fail "the moved item: $(item_fields "$GROUPS_HOME/east.qrn" 1)"

# Copy and paste, each with the focus in its window, as Wayland wants.
xdotool mousemove --sync "$tx" "$ty" click 1
e2e_sway_wait_focused "$east_PID" || fail "East did not take the focus"
xdotool key --clearmodifiers ctrl+c
use_group west
xdotool mousemove --sync "$(cell_x 0)" "$ROW_Y" click 1
e2e_sway_wait_focused "$west_PID" || fail "West did not take the focus"
xdotool key --clearmodifiers ctrl+v
wait_until holds west 2 || fail "the paste added nothing to West: $(cat "$GROUPS_HOME/west.qrn")"
item_fields "$GROUPS_HOME/west.qrn" 1 | grep -qx 'szDesc=Traveller' || fail "the pasted item: $(item_fields "$GROUPS_HOME/west.qrn" 1)"
[ "$(count east)" = 2 ] || fail "the copy left East"
e2e_pass
