#!/usr/bin/env bash
# The protection and the group commands by keys, in the real program: a
# password and the Launch check set through Options > Authorization survive a
# restart, Enter then asks and refuses a wrong password; File > New > Group
# starts a second group window that `qorn tools` raises again; Options >
# Description retitles the window and writes the file at once.
source "$(dirname "$0")/lib.sh"
e2e_start

home="$XDG_DATA_HOME/quorlane"
mkdir -p "$home"
printf '[Group]\nnItem=1\n0=Item0\n[Item0]\nszDesc=Touch\nszFilespec=/usr/bin/touch\nszCmdArg=%s\n' \
    "$E2E_DIR/started" >"$home/guard.qrn"

focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }
# Waits (bounded) for the dialog or box of that title and gives it the focus.
dialog() {
    local id
    id="$(e2e_wait_window "^$1\$")" || fail "no window '$1'"
    focus "$id"
    echo "$id"
}
gone() {
    local i
    for i in $(seq 1 100); do
        [ "$(e2e_count_windows "^$1\$")" = 0 ] && return 0
        sleep 0.05
    done
    fail "'$1' stayed open"
}

e2e_qorn guard
win="$(e2e_wait_window '^Guard - Guard$')" || fail "no Guard window"
focus "$win"

# Options > Authorization: no flag yet, so no password is asked.
e2e_key_opens alt+o || fail "the Options menu did not open"
xdotool key a
dialog Authorization >/dev/null
xdotool key Tab space          # Creation has the focus; Launch is next
xdotool key alt+p
dialog 'Authentication Password' >/dev/null
xdotool key Tab type 's3cr3t'
xdotool key Tab type 's3cr3t'
xdotool key Return
gone 'Authentication Password'
focus "$(dialog Authorization)"
xdotool key Escape             # Cancel keeps the password, and marks the group
gone Authorization

# Still no flag, so still no password asked.
e2e_key_opens alt+o || fail "the Options menu did not open again"
xdotool key a
dialog Authorization >/dev/null
xdotool key Tab space Return   # the Launch box, then OK
gone Authorization

focus "$win"
xdotool key --clearmodifiers alt+F4
e2e_wait_exit "$QORN_PID" || fail "the group did not close"
grep -q '^uAuthority=2$' "$home/guard.qrn" || fail "the Launch flag was not saved: $(cat "$home/guard.qrn")"
grep -q '^szPassword=\$argon2id\$' "$home/guard.qrn" || fail "no digest in the group file"
grep -rq 's3cr3t' "$HOME" "$E2E_DIR/qorn.log" && fail "the password is in the clear somewhere"

# Restarted: Enter asks; a wrong password is refused and the dialog stays.
e2e_qorn guard
win="$(e2e_wait_window '^Guard - Guard$')" || fail "no Guard window after the restart"
focus "$win"
xdotool key Return
dialog Authenticate >/dev/null
xdotool type 'wrong'
xdotool key Return
dialog Quorlane >/dev/null
xdotool key Return
gone Quorlane
[ -e "$E2E_DIR/started" ] && fail "the item started without its password"
focus "$(dialog Authenticate)"
xdotool key ctrl+a type 's3cr3t'
xdotool key Return
for i in $(seq 1 100); do [ -e "$E2E_DIR/started" ] && break; sleep 0.05; done
[ -e "$E2E_DIR/started" ] || fail "the right password did not start the item"

# Options > Description asks for the password too (a flag is set).
focus "$win"
e2e_key_opens alt+o || fail "no Options menu"
xdotool key d
dialog Authenticate >/dev/null
xdotool type 's3cr3t'
xdotool key Return
dialog 'Group Description' >/dev/null
xdotool key ctrl+a type 'Guarded things'
xdotool key Return
e2e_wait_window '^Guard - Guarded things$' >/dev/null || fail "the title did not change"
grep -q '^szDesc=Guarded things$' "$home/guard.qrn" || fail "the description is not in the file at once"

# File > New > Group: a window of its own, and an item for it here.
focus "$win"
e2e_key_opens alt+f || fail "no File menu"
xdotool key n g
dialog 'Create Group' >/dev/null
xdotool type 'Tools'
xdotool key Return
tools="$(e2e_wait_window '^Tools - Tools$')" || fail "the new group's window did not open"
[ -f "$home/tools.qrn" ] || fail "no tools.qrn: $(ls "$home")"
"$QORN" tools >>"$E2E_DIR/qorn.log" 2>&1 &
e2e_wait_exit $! || fail "qorn tools did not hand over"
[ "$(e2e_count_windows '^Tools - Tools$')" = 1 ] || fail "a second Tools window"
[ "$(e2e_wait_window '^Tools - Tools$')" = "$tools" ] || fail "qorn tools raised another window"
focus "$win"
xdotool key --clearmodifiers alt+F4
e2e_wait_exit "$QORN_PID" || fail "the group did not close"
grep -q '^szCmdArg=Tools$' "$home/guard.qrn" || fail "no item for Tools: $(cat "$home/guard.qrn")"
e2e_pass
