#!/usr/bin/env bash
# Group files that cannot be written: a read-only file, a file in a folder
# that does not exist, a FIFO. Each opens at once, stays as it was, and
# File > Exit tells the user once, in a box of the group window, that the
# group was not saved; a FIFO also says at the open that it cannot keep a
# group. A FIFO as Quorlane.ini reads as defaults and stays.
source "$(dirname "$0")/lib.sh"
e2e_start
home="$XDG_DATA_HOME/quorlane"
mkdir -p "$home"

# Answers the box that shows: it is modal and has the focus, and Enter
# answers it.
answer_box() {
    local box
    box="$(e2e_wait_window '^Quorlane$')" || fail "$1"
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key Return
    for i in $(seq 1 100); do
        [ "$(e2e_count_windows '^Quorlane$')" = 0 ] && return 0
        sleep 0.05
    done
    fail "the box stayed after Enter"
}

# Starts qorn on $1, waits for the window titled $2 (answering the box the
# open shows when $3 is set), closes it with File > Exit and answers the one
# box that must follow; the program must then end.
close_expecting_box() {
    local arg="$1" title="$2" win
    e2e_qorn "$arg"
    win="$(e2e_wait_window "^$title\$")" || fail "$arg: no window '$title'"
    [ -z "${3:-}" ] || answer_box "$arg: the open did not say that the file cannot keep a group"
    e2e_focus "$win"
    e2e_key_opens --clearmodifiers alt+f || fail "$arg: the File menu did not open"
    xdotool key x
    answer_box "$arg: no box told that the group was not saved"
    e2e_wait_exit "$QORN_PID" || fail "$arg: the program did not end after the box"
    [ "$E2E_RC" = 0 ] || fail "$arg: exit code $E2E_RC"
}

printf '[Group]\nszDesc=Kept\n' >"$home/ro.qrn"
chmod 0444 "$home/ro.qrn"
cp -p "$home/ro.qrn" "$E2E_DIR/ro.before"
close_expecting_box ro 'Ro - Kept'
cmp "$E2E_DIR/ro.before" "$home/ro.qrn" || fail "the read-only group file changed: $(cat "$home/ro.qrn")"
[ "$(stat -c %a "$home/ro.qrn")" = 444 ] || fail "the read-only group file was replaced"

close_expecting_box "$HOME/typo/deep/x.qrn" 'X - X'
[ ! -e "$HOME/typo" ] || fail "folders were created for a group path: $(find "$HOME/typo")"

mkfifo "$home/pipe.qrn"
close_expecting_box pipe 'Pipe - Pipe' open-box
[ -p "$home/pipe.qrn" ] || fail "the FIFO group file was replaced"

rm -f "$XDG_CONFIG_HOME/Quorlane.ini"
mkfifo "$XDG_CONFIG_HOME/Quorlane.ini"
e2e_qorn games
e2e_wait_window '^Games - Games$' >/dev/null || fail "a FIFO as Quorlane.ini kept the window from showing"
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "SIGTERM did not end the program with a FIFO as Quorlane.ini"
[ "$E2E_RC" = 0 ] || fail "exit code $E2E_RC with a FIFO as Quorlane.ini"
grep -q "^qorn: Unable to save the settings of the group Games in $XDG_CONFIG_HOME/Quorlane.ini" "$E2E_DIR/qorn.log" ||
    fail "the refused settings were not told on stderr: $(cat "$E2E_DIR/qorn.log")"
[ -p "$XDG_CONFIG_HOME/Quorlane.ini" ] || fail "the FIFO Quorlane.ini was replaced"
grep -q '^nItem=0' "$home/games.qrn" || fail "the group beside a FIFO Quorlane.ini was not saved"
e2e_pass
