#!/usr/bin/env bash
# Group files that cannot be written: a read-only file, a file in a folder
# that does not exist, a FIFO. Each opens at once, stays as it was, and the
# close tells the user once, in a box of the group window, that the group
# was not saved. A FIFO as Quorlane.ini reads as defaults and stays.
source "$(dirname "$0")/lib.sh"
e2e_start
home="$XDG_DATA_HOME/quorlane"
mkdir -p "$home"

# Starts qorn on $1, waits for the window titled $2, closes it with SIGTERM
# and answers the one box that must follow; the program must then end.
close_expecting_box() {
    local arg="$1" title="$2" box
    e2e_qorn "$arg"
    e2e_wait_window "^$title\$" >/dev/null || fail "$arg: no window '$title'"
    kill -TERM "$QORN_PID"
    box="$(e2e_wait_window '^Quorlane$')" || fail "$arg: no box told that the group was not saved"
    # The box is modal and has the focus; Enter answers it.
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key Return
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
close_expecting_box pipe 'Pipe - Pipe'
[ -p "$home/pipe.qrn" ] || fail "the FIFO group file was replaced"

rm -f "$XDG_CONFIG_HOME/Quorlane.ini"
mkfifo "$XDG_CONFIG_HOME/Quorlane.ini"
e2e_qorn games
e2e_wait_window '^Games - Games$' >/dev/null || fail "a FIFO as Quorlane.ini kept the window from showing"
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "SIGTERM did not end the program with a FIFO as Quorlane.ini"
[ "$E2E_RC" = 0 ] || fail "exit code $E2E_RC with a FIFO as Quorlane.ini"
[ -p "$XDG_CONFIG_HOME/Quorlane.ini" ] || fail "the FIFO Quorlane.ini was replaced"
grep -q '^nItem=0' "$home/games.qrn" || fail "the group beside a FIFO Quorlane.ini was not saved"
e2e_pass
