#!/usr/bin/env bash
# Editing items by the keyboard alone: Ins makes an item, Alt+Enter changes
# its parameters (which the started program then receives) and its icon
# through Change Icon on the program's own file, and Del removes it. After
# each File > Exit the group file holds what was done.
source "$(dirname "$0")/lib.sh"
e2e_start

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
[ -x "$probe" ] || fail "no argv probe at $probe"
export QORN_PROBE_OUT="$E2E_DIR/probe.out"
grp="$XDG_DATA_HOME/quorlane/desk.qrn"

# Waits (bounded) until no window of the given name is shown.
wait_gone() {
    local i
    for i in $(seq 1 100); do
        [ "$(e2e_count_windows "$1")" = 0 ] && return 0
        sleep 0.05
    done
    return 1
}

key() { xdotool key --clearmodifiers "$@"; }

# opened_over DIALOG KEYS TITLE: KEYS press a button of DIALOG, which the
# dialog takes after every key sent before them, and the window TITLE that
# the button opens stands over DIALOG; so DIALOG took those earlier keys
# and is still open.
opened_over() {
    local id owner
    key "$2"
    id="$(e2e_wait_window "$3")" || return 1
    owner="$(xprop -id "$id" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')"
    [ $((owner)) = $(($1)) ]
}

# Ins, a description, Tab, the program, OK (resolves and stays), OK.
e2e_qorn desk
win="$(e2e_wait_window '^Desk')" || fail "no group window"
e2e_focus "$win"
key Insert
dlg="$(e2e_wait_window '^Create Program Item$')" || fail "Ins opened no Create Program Item"
xdotool type --delay 20 "Probe"
key Tab
xdotool type --delay 5 "$probe"
key Return
opened_over "$dlg" alt+i '^Change Icon$' || fail "the first OK closed the dialog"
key Escape
wait_gone '^Change Icon$' || fail "Escape did not close Change Icon"
# Alt+E: back in the Executable field, where Enter is OK again.
key alt+e Return
wait_gone '^Create Program Item$' || fail "the second OK did not close the dialog"
e2e_screenshot "new-item"
e2e_exit_by_menu "$win"
grep -q '^nItem=1' "$grp" || fail "no item saved: $(cat "$grp")"
grep -q '^szDesc=Probe' "$grp" || fail "description not saved"
grep -qx "szFilespec=$probe" "$grp" || fail "program not saved"

# Alt+Enter: Tab to the parameters, type them, OK; then Enter starts it.
e2e_qorn desk
win="$(e2e_wait_window '^Desk')" || fail "no group window"
e2e_focus "$win"
key alt+Return
e2e_wait_window '^Program Item Properties$' >/dev/null || fail "Alt+Enter opened no properties"
key Tab Tab
xdotool type --delay 20 "one 'two three'"
key Return
wait_gone '^Program Item Properties$' || fail "OK did not close the properties"
e2e_focus "$win"
key Return
for i in $(seq 1 100); do [ -s "$QORN_PROBE_OUT" ] && break; sleep 0.05; done
[ -s "$QORN_PROBE_OUT" ] || fail "Enter started nothing"
mapfile -t lines <"$QORN_PROBE_OUT"
[ "${lines[1]}" = "one" ] && [ "${lines[2]}" = "two three" ] || fail "arguments: ${lines[*]}"

# Alt+Enter, Tab to Change Icon..., the program's own file, its fourth icon.
e2e_focus "$win"
key alt+Return
e2e_wait_window '^Program Item Properties$' >/dev/null || fail "Alt+Enter opened no properties"
key Tab Tab Tab Tab Tab Tab Tab Tab Return
icons="$(e2e_wait_window '^Change Icon$')" || fail "no Change Icon dialog"
key ctrl+a
xdotool type --delay 20 "qorn"
key Return
opened_over "$icons" alt+b '^Browse$' || fail "OK after typing closed Change Icon"
key Escape
wait_gone '^Browse$' || fail "Escape did not close Browse"
# Alt+C: the Current Icon list, and in it the fourth icon.
key alt+c Right Right Right
e2e_screenshot "change-icon"
key Return
wait_gone '^Change Icon$' || fail "Enter did not close Change Icon"
e2e_screenshot "properties-with-new-icon"
# The focus came back to Change Icon...; OK is three stops before it.
key shift+Tab shift+Tab shift+Tab Return
wait_gone '^Program Item Properties$' || fail "OK did not close the properties"
e2e_exit_by_menu "$win"
grep -q '^szIconModule=qorn$' "$grp" || fail "icon module: $(grep szIconModule "$grp")"
grep -q '^nIconIndex=3$' "$grp" || fail "icon index: $(grep nIconIndex "$grp")"
grep -q "^szCmdArg=one 'two three'$" "$grp" || fail "parameters: $(grep szCmdArg "$grp")"

# A click on the group window while a dialog is up gives the keyboard back
# to the dialog, which stays in front: the owner takes no input meanwhile.
e2e_qorn desk
win="$(e2e_wait_window '^Desk')" || fail "no group window"
e2e_focus "$win"
xdotool windowmove --sync "$win" 50 50
key alt+Return
dialog="$(e2e_wait_window '^Program Item Properties$')" || fail "Alt+Enter opened no dialog"
xdotool windowmove --sync "$dialog" 500 500
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
# The window manager activates the owner first; the dialog must take the
# activation back and keep it, here for 5 polls in a row.
steady=0
for i in $(seq 1 200); do
    if [ "$(xdotool getactivewindow 2>/dev/null)" = "$dialog" ]; then steady=$((steady + 1)); else steady=0; fi
    [ "$steady" -ge 5 ] && break
    sleep 0.05
done
[ "$steady" -ge 5 ] || fail "the click left the keyboard with the blocked owner"
e2e_screenshot "owner-clicked"
key ctrl+a
xdotool type --delay 20 'Clicked'
key Return
wait_gone '^Program Item Properties$' || fail "Enter did not close the properties"
e2e_exit_by_menu "$win"
grep -q '^szDesc=Clicked$' "$grp" || fail "the description typed after the click: $(grep szDesc "$grp")"

# Del and Enter: the item is gone from the file.
e2e_qorn desk
win="$(e2e_wait_window '^Desk')" || fail "no group window"
e2e_focus "$win"
key Delete
shown=""
for i in $(seq 1 100); do
    shown="$(xdotool search --onlyvisible --name '^Quorlane$' 2>/dev/null || true)"
    [ -n "$shown" ] && break
    sleep 0.05
done
[ -n "$shown" ] || fail "Del asked nothing"
e2e_screenshot "delete-question"
key Return
wait_gone '^Quorlane$' || fail "the question did not close"
e2e_exit_by_menu "$win"
# Keys the save does not rewrite stay in the file; nItem says what counts.
grep -q '^nItem=0' "$grp" || fail "the item is still listed: $(cat "$grp")"
e2e_pass
