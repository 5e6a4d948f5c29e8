#!/usr/bin/env bash
# Every dialog and message box asks the window manager for a dialog: a
# transient window of its owner, typed as a dialog, modal, with a close
# button and neither minimise nor maximise (Motif hints), of a fixed size.
# openbox then offers close and refuses maximise and resize; it keeps a
# minimise button on every dialog whatever the hints say, and minimises the
# owner with it.
source "$(dirname "$0")/lib.sh"
e2e_start
mkdir -p "$XDG_DATA_HOME/quorlane"

# check_dialog NAME OWNER-ID: the visible window NAME is a dialog of OWNER.
check_dialog() {
    local id props owner motif
    id="$(e2e_wait_window "^$1\$")" || fail "no window '$1'"
    e2e_wait_managed "$id" || fail "the window manager did not take '$1' on"
    props="$(xprop -id "$id")"
    owner="$(sed -n 's/^WM_TRANSIENT_FOR(WINDOW): window id # //p' <<<"$props")"
    [ $((owner)) = $(($2)) ] || fail "'$1' is transient for '$owner', not for its owner $2"
    grep -q '^_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG' <<<"$props" || fail "'$1' is not typed as a dialog"
    grep -q '^_NET_WM_STATE(ATOM) = .*_NET_WM_STATE_MODAL' <<<"$props" || fail "'$1' is not modal"
    motif=($(sed -n 's/^_MOTIF_WM_HINTS(_MOTIF_WM_HINTS) = //p' <<<"$props" | tr -d ,))
    [ ${#motif[@]} -ge 3 ] || fail "'$1' has no Motif hints"
    # Functions: minimise 8, maximise 16, close 32; decorations: minimise 32, maximise 64.
    [ $((motif[1] & 24)) = 0 ] && [ $((motif[1] & 32)) = 32 ] || fail "'$1' Motif functions ${motif[1]}"
    [ $((motif[2] & 96)) = 0 ] || fail "'$1' Motif decorations ${motif[2]}"
    local actions
    actions="$(sed -n 's/^_NET_WM_ALLOWED_ACTIONS(ATOM) = //p' <<<"$props")"
    grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "'$1' cannot be closed: $actions"
    ! grep -qE '_NET_WM_ACTION_(MAXIMIZE|RESIZE)' <<<"$actions" || fail "'$1' can be maximised or resized: $actions"
    DIALOG="$id"
}

# Waits (bounded) until no visible window is named NAME.
wait_gone() {
    for i in $(seq 1 100); do [ "$(e2e_count_windows "^$1\$")" = 0 ] && return 0; sleep 0.05; done
    fail "'$1' did not close"
}

# menu_dialog MENU ITEM NAME KEY: the dialog that the menu command opens over
# the group window, which KEY closes again.
menu_dialog() {
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
    e2e_key_opens --clearmodifiers "alt+$1" || fail "the menu of alt+$1 did not open"
    xdotool key "$2"
    check_dialog "$3" "$win"
    xdotool key "$4"
    wait_gone "$3"
}

# A message box while the group loads, before its window shows.
cat >"$XDG_DATA_HOME/quorlane/load.qrn" <<'GROUP'
[Group]
szDesc=Load
nItem=2
0=Item0
[Item0]
szDesc=Nothing
szFilespec=/nonexistent/program
GROUP
e2e_qorn load
for i in $(seq 1 100); do
    win="$(xdotool search --name '^Load - Load$' 2>/dev/null | head -n1)" && [ -n "$win" ] && break
    sleep 0.05
done
[ -n "$win" ] || fail "no group window"
check_dialog Quorlane "$win"
xdotool windowactivate --sync "$DIALOG" 2>/dev/null || true
xdotool key Return
win="$(e2e_wait_window '^Load - Load$')" || fail "the group window did not show"

# A box over the group window: the item's program does not exist.
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 30)) $((Y + 45)) click --repeat 2 --delay 80 1
check_dialog Quorlane "$win"
xdotool key Return
wait_gone Quorlane

# The dialogs of the menus.
menu_dialog h a About Return
menu_dialog o a Authorization Escape
kill "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "the group window did not close"
e2e_pass
