#!/usr/bin/env bash
# A box that the load of a group brings up (a file that lists more items
# than a group holds) stands over the group window, as every other box
# does: the window shows first, where the window manager or the stored
# placement puts it, not the box alone at the screen's corner.
source "$(dirname "$0")/lib.sh"
e2e_start
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_DIR/at-spi.log" 2>&1 &
E2E_PIDS+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

grp="$XDG_DATA_HOME/quorlane/many.qrn"
mkdir -p "$(dirname "$grp")"
{
    printf '[Group]\nszDesc=Many\nnItem=70\n'
    for i in $(seq 0 69); do printf '%d=Item%d\n' "$i" "$i"; done
    for i in $(seq 0 69); do printf '[Item%d]\nszDesc=Item %d\nszFilespec=/bin/true\n' "$i" "$i"; done
} >"$grp"
ini="$XDG_CONFIG_HOME/Quorlane.ini"

# The centre of window $1 lies inside window $2.
centred_over() {
    local bx by bw bh
    eval "$(xdotool getwindowgeometry --shell "$1")"
    bx=$X by=$Y bw=$WIDTH bh=$HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$2")"
    local cx=$((bx + bw / 2)) cy=$((by + bh / 2))
    [ "$cx" -ge "$X" ] && [ "$cx" -lt $((X + WIDTH)) ] && [ "$cy" -ge "$Y" ] && [ "$cy" -lt $((Y + HEIGHT)) ]
}

for placement in "" "Window=700,520,480,340"; do
    if [ -n "$placement" ]; then printf '[Many]\n%s\n' "$placement" >"$ini"; else rm -f "$ini"; fi
    e2e_qorn many
    box="$(e2e_wait_window '^Quorlane$')" || fail "no box for the 70 items (${placement:-default placement})"
    win="$(e2e_wait_window '^Many - Many$')" || fail "the group window did not show under its box (${placement:-default})"
    e2e_wait_managed "$box" || fail "the window manager did not take the box on"
    # The box says what it was made to say, whatever the window painted
    # while it showed first: its text is read as a screen reader reads it.
    /usr/bin/python3 - >"$E2E_DIR/box.txt" 2>&1 <<'PY' || fail "the box does not say why: $(cat "$E2E_DIR/box.txt")"
import sys, time
import pyatspi
def walk(a, d=0):
    yield a
    for i in range(a.childCount if d < 20 else 0):
        c = a.getChildAtIndex(i)
        if c is not None:
            yield from walk(c, d + 1)
for _ in range(100):
    desktop = pyatspi.Registry.getDesktop(0)
    texts = [n.name for n in walk(desktop) if n.getRole() == pyatspi.ROLE_LABEL]
    if any("This group lists 70 items" in t for t in texts):
        sys.exit(0)
    time.sleep(0.1)
print(texts)
sys.exit(1)
PY
    centred_over "$box" "$win" ||
        fail "the box stands at $(xdotool getwindowgeometry "$box" | tr '\n' ' '), not over the window: $(xdotool getwindowgeometry "$win" | tr '\n' ' ') (${placement:-default})"
    e2e_screenshot "load-box${placement:+-placed}"
    e2e_focus "$box"
    xdotool key Return
    e2e_wait_window '^Many - Many$' >/dev/null || fail "the group window is gone after the box"
    e2e_exit_by_menu "$win"
done
e2e_pass
