# Items travelling between group windows of the test's X server, driven
# with its real mouse and keyboard (xdotool). Sourced by the transfer tests
# after lib.sh and grid_drag.sh.
#
#   open_group NAME X Y ITEMS: starts qorn NAME, places its window at X Y
#   and finds its grid (ITEMS items in the first row); sets <NAME>_WIN,
#   <NAME>_PID and the grid's geometry under the name (see use_group).
#   use_group NAME: makes that window's geometry the current one, for
#   cell_x, ROW_Y and the shots of grid_drag.sh.

GROUPS_HOME="$XDG_DATA_HOME/quorlane"
mkdir -p "$GROUPS_HOME"

open_group() {
    local name="$1" at_x="$2" at_y="$3" items="$4" title win
    title="$(sed -n 's/^szDesc=//p;/^\[Item/q' "$GROUPS_HOME/$name.qrn" | head -n1)"
    "$QORN" "$name" >>"$E2E_DIR/qorn-$name.log" 2>&1 &
    E2E_PIDS+=($!)
    printf -v "${name}_PID" '%s' "$!"
    win="$(e2e_wait_window "^$title - $title\$")" || fail "no window for the group $name"
    xdotool windowmove --sync "$win" "$at_x" "$at_y"
    xdotool windowsize --sync "$win" 420 300
    printf -v "${name}_WIN" '%s' "$win"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    grid_geometry "$items"
    printf -v "${name}_GEOMETRY" '%s' "$X $Y $WIDTH $HEIGHT $CELL $TOP $BACKGROUND $ROW_Y"
}

use_group() {
    local geometry="${1}_GEOMETRY"
    read -r X Y WIDTH HEIGHT CELL TOP BACKGROUND ROW_Y <<<"${!geometry}"
}

# The sections a group file lists, in order.
positions() {
    local file="$1" n p
    n="$(sed -n 's/^nItem=//p' "$file")"
    for p in $(seq 0 $((n - 1))); do sed -n "s/^$p=//p" "$file"; done
}

# Whether the group file of group $1 lists $2 items.
holds() { [ "$(positions "$GROUPS_HOME/$1.qrn" | wc -l)" = "$2" ]; }

# The keys of the item that a group file lists at position $2, sorted,
# without the section's name.
item_fields() {
    local section
    section="$(sed -n "s/^$2=//p" "$1")"
    awk -v s="[$section]" '$0 == s { on = 1; next } /^\[/ { on = 0 } on && /=/' "$1" | sort
}

# Waits (bounded) until the command succeeds.
wait_until() {
    local i
    for i in $(seq 1 200); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}

no_window() { [ "$(e2e_count_windows "^$1\$")" = 0 ]; }

# Pixels unlike the root window's black in the 40 x 40 square around the
# screen point X Y: the drag's image, when the pointer is over nothing.
drag_image_pixels() {
    import -display "$DISPLAY" -window root -crop "40x40+$(($1 - 20))+$(($2 - 20))" +repage "$E2E_DIR/p.png" 2>/dev/null
    convert "$E2E_DIR/p.png" txt:- 2>/dev/null | awk 'NR > 1 && $3 != "#000000" { n++ } END { print n + 0 }'
}
drag_image_shows() { [ "$(drag_image_pixels "$1" "$2")" -gt 50 ]; }

# The screen's strip between the two rows of windows, over no window.
GAP_Y=352

# Pixels of the highlight colour about the left edge of cell $1, in the
# last shot: the bar that marks where a dragged item would go, as tall as
# the cell (a caption's highlight is much lower, and does not reach there).
mark_pixels() {
    convert "$E2E_DIR/w.png" -crop "8x${HEIGHT}+$(($1 * CELL - 4))+0" +repage txt:- 2>/dev/null |
        awk -v c="$HIGHLIGHT" 'NR > 1 && $3 == c { n++ } END { print n + 0 }'
}
mark_shows() { use_group "$1"; shot; [ "$(mark_pixels "$2")" -gt 40 ]; }

# drag_out FROM_GROUP CELL: presses on the item in that cell of the group's
# window and drags it out of the window, to a point over no window, where
# the desktop's drag shows the item's icon. The button stays down.
drag_out() {
    local group="$1" cell="$2" sx step
    use_group "$group"
    sx="$(cell_x "$cell")"
    xdotool mousemove --sync "$sx" "$ROW_Y" mousedown 1 mousemove_relative -- 4 3
    EXPECT=0 wait_for icon_pixels "$cell" || fail "the item in cell $cell of $group did not hide"
    for step in 1 2 3 4; do
        xdotool mousemove --sync "$sx" $((ROW_Y + (GAP_Y - ROW_Y) * step / 4))
    done
    wait_until drag_image_shows "$sx" "$GAP_Y" || fail "no drag image under the pointer out of $group"
    DRAG_X="$sx"
}

# glide X Y: the pointer from the gap to the screen point X Y in steps.
glide() {
    local step
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --sync $((DRAG_X + ($1 - DRAG_X) * step / 10)) $((GAP_Y + ($2 - GAP_Y) * step / 10))
    done
}

# drag_item FROM_GROUP CELL TO_GROUP TO_CELL [KEY]: drags the item out and
# over the other window's cell (with KEY held from there on, when given),
# waits until that window marks the cell, and lets go.
drag_item() {
    local key="${5:-}" to_x to_y
    drag_out "$1" "$2"
    use_group "$3"
    to_x="$(cell_x "$4")" to_y="$ROW_Y"
    glide "$to_x" "$to_y"
    [ -n "$key" ] && xdotool keydown "$key" && xdotool mousemove --sync $((to_x - 2)) "$to_y"
    xdotool mousemove --sync $((to_x - 1)) $((to_y + 1))
    wait_until mark_shows "$3" "$4" || fail "$3 does not mark cell $4 for the item"
    xdotool mouseup 1
    [ -n "$key" ] && xdotool keyup "$key"
    return 0
}
