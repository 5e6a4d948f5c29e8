#!/usr/bin/env bash
# After a menu is closed the keys reach the window again: Alt+O, U (the On
# Use submenu), Esc, Esc, then a click on the grid, and Ins opens New Item;
# Esc, Esc, Esc without the click, the same; Alt alone and a click, the
# same. Shift+F10 and the Menu key open the selected item's popup menu.
source "$(dirname "$0")/lib.sh"
e2e_start

mkdir -p "$XDG_DATA_HOME/quorlane"
printf '[Group]\nszDesc=Keys\nnItem=1\n0=Item0\n[Item0]\nszDesc=Notes\nszFilespec=/bin/true\n' \
    >"$XDG_DATA_HOME/quorlane/keys.qrn"
e2e_qorn keys
win="$(e2e_wait_window '^Keys - Keys$')" || fail "no group window"
e2e_wait_managed "$win" || fail "the window manager did not take the group window on"
eval "$(xdotool getwindowgeometry --shell "$win")"

# Ins opens Create Program Item, which Esc closes again.
ins_opens_new_item() {
    xdotool key Insert
    local dialog
    dialog="$(e2e_wait_window '^Create Program Item$')" || return 1
    e2e_wait_managed "$dialog" || return 1
    xdotool key Escape
    for i in $(seq 1 100); do [ "$(e2e_count_windows '^Create Program Item$')" = 0 ] && return 0; sleep 0.05; done
    return 1
}

while read -r case; do
    e2e_focus "$win"
    e2e_wait_program_windows 1 || fail "$case: a menu is still open before the case"
    e2e_key_opens --clearmodifiers alt+o || fail "$case: the Options menu did not open"
    e2e_key_opens u || fail "$case: the On Use submenu did not open"
    xdotool key Escape
    e2e_wait_program_windows 2 || fail "$case: Esc did not close the submenu alone"
    xdotool key Escape
    e2e_wait_program_windows 1 || fail "$case: the second Esc did not close the Options menu"
    case "$case" in
    click) xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 40)) click 1 ;;
    third-esc) xdotool key Escape ;;
    esac
    ins_opens_new_item || fail "$case: Ins after the menu did not open New Item"
done <<'CASES'
click
third-esc
CASES

# Alt alone hands the keys to the menu bar, as F10 does; a click into the
# window takes them back.
e2e_focus "$win"
xdotool key alt
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - 40)) click 1
ins_opens_new_item || fail "Ins after Alt alone and a click did not open New Item"

for key in shift+F10 Menu; do
    e2e_focus "$win"
    e2e_key_opens "$key" || fail "$key opened no popup menu on the item"
    xdotool key Escape
    e2e_wait_program_windows 1 || fail "Esc did not close the popup menu of $key"
done
e2e_exit_by_menu "$win"
e2e_pass
