# Reordering the items of a group window by dragging them with the real
# mouse of the test's X server (xdotool), seen in screenshots of the window
# at X, Y, WIDTH, HEIGHT (root coordinates). Sourced by the drag tests after
# lib.sh; grid_geometry first, then drag FROM TO for each move.

# The group "Shelf" with the items Alpha Beta Gamma Delta, in GROUP_FILE.
shelf_group() {
    GROUP_FILE="$XDG_DATA_HOME/quorlane/shelf.qrn"
    mkdir -p "$(dirname "$GROUP_FILE")"
    {
        printf '[Group]\nszDesc=Shelf\nnItem=4\n0=Item0\n1=Item1\n2=Item2\n3=Item3\n'
        local i=0 name
        for name in Alpha Beta Gamma Delta; do
            printf '[Item%d]\nszDesc=%s\nszFilespec=/bin/true\n' "$i" "$name"
            i=$((i + 1))
        done
    } >"$GROUP_FILE"
}

# Fails unless the group file keeps the order that "drag 3 0" and then
# "drag 1 2" give the shelf: Delta Beta Alpha Gamma.
check_shelf_order() {
    local order
    order="$(for p in 0 1 2 3; do sed -n "s/^$p=//p" "$GROUP_FILE"; done | tr '\n' ' ')"
    [ "$order" = "Item3 Item1 Item0 Item2 " ] || fail "saved order: $order"
    grep -q '^nItem=4' "$GROUP_FILE" || fail "nItem changed: $(grep '^nItem' "$GROUP_FILE")"
}

# The focused caption is drawn on the palette's highlight colour; without a
# desktop theme Qt's own palette gives this one.
HIGHLIGHT="#308CC6"

shot() {
    import -display "$DISPLAY" -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$E2E_DIR/w.png" 2>/dev/null
}

# "left right top" of the pixels of colour $1 in the last shot, or nothing.
extent() {
    convert "$E2E_DIR/w.png" txt:- 2>/dev/null | awk -v c="$1" '
        $3 == c { split($1, p, /[,:]/); x = p[1] + 0; y = p[2] + 0
                  if (!n++ || x < l) l = x; if (x > r) r = x; if (!t || y < t) t = y }
        END { if (n) print l, r, t }'
}

# Pixels unlike the background in the icon band of cell $1 (first row).
icon_pixels() {
    local left=$(( $1 * CELL + CELL / 2 - 16 ))
    convert "$E2E_DIR/w.png" -crop "32x32+${left}+$((TOP + 2))" +repage txt:- 2>/dev/null |
        awk -v bg="$BACKGROUND" 'NR > 1 && $3 != bg { n++ } END { print n + 0 }'
}

# The cell whose caption is highlighted, -1 for none.
focused_cell() {
    local e
    e="$(extent "$HIGHLIGHT")"
    [ -n "$e" ] || { echo -1; return; }
    set -- $e
    echo $(( (($1 + $2) / 2) / CELL ))
}

# Waits (bounded) until command "$@" prints what $EXPECT holds.
wait_for() {
    local i
    for i in $(seq 1 100); do
        shot
        [ "$("$@")" = "$EXPECT" ] && return 0
        sleep 0.05
    done
    return 1
}

# The grid's geometry, from the first item's highlighted caption: it is
# centred in its cell, and its top lies 34 pixels (icon and margins) below
# the top of the client area. Checks that the first row shows $1 items and
# room for one more.
grid_geometry() {
    ITEMS="$1"
    local i hl hl_left hl_right hl_top c
    for i in $(seq 1 100); do
        shot
        hl="$(extent "$HIGHLIGHT")"
        [ -n "$hl" ] && break
        sleep 0.05
    done
    [ -n "$hl" ] || fail "no highlighted caption"
    read -r hl_left hl_right hl_top <<<"$hl"
    CELL=$((hl_left + hl_right + 1))
    TOP=$((hl_top - 34))
    BACKGROUND="$(convert "$E2E_DIR/w.png" -crop "1x1+$((WIDTH - 30))+$((HEIGHT - 30))" +repage txt:- |
        awk 'NR == 2 { print $3 }')"
    [ $((WIDTH / CELL)) -gt "$ITEMS" ] || fail "cells of $CELL pixels leave $ITEMS columns or fewer in $WIDTH"
    for c in $(seq 0 $((ITEMS - 1))); do
        [ "$(icon_pixels "$c")" -gt 50 ] || fail "no icon in cell $c"
    done
    [ "$(icon_pixels "$ITEMS")" = 0 ] || fail "cell $ITEMS is not empty"
    ROW_Y=$((Y + TOP + 18))
}

cell_x() { echo $((X + $1 * CELL + CELL / 2)); }

# drag FROM TO: press on cell FROM, move a little (the drag starts on the
# first move), wait for the item to hide, then release over cell TO.
drag() {
    local from="$1" to="$2" c
    xdotool mousemove "$(cell_x "$from")" "$ROW_Y" mousedown 1 mousemove_relative -- 4 3
    EXPECT=0 wait_for icon_pixels "$from" || fail "the dragged item $from did not hide"
    xdotool mousemove "$(cell_x "$to")" "$ROW_Y" mouseup 1
    EXPECT="$to" wait_for focused_cell || fail "the item dropped on $to does not have the focus"
    for c in $(seq 0 $((ITEMS - 1))); do
        [ "$(icon_pixels "$c")" -gt 50 ] || fail "after the drop on $to, cell $c shows no icon"
    done
}
