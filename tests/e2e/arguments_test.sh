#!/usr/bin/env bash
# Command lines the start-up must settle soundly: only blanks open the
# default group; a first word longer than any path, a drive and a name too
# long for a group are refused with the reason, in a box and on stderr, and
# end with 0, leaving no file behind; a path that names only a directory
# opens the default group there.
source "$(dirname "$0")/lib.sh"
e2e_start

# Every file in the places a group or the settings could be made.
files_made() {
    find "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$E2E_DIR/cwd" -type f -newer "$E2E_DIR/mark" 2>/dev/null | sort
}

# Starts qorn on $1 in a folder of its own, expects the box of the refusal
# and the reason $2 on stderr, answers the box, and checks that the start
# ended with 0 and made nothing.
refused() {
    local arg="$1" reason="$2" box pid
    mkdir -p "$E2E_DIR/cwd"
    touch "$E2E_DIR/mark"
    (cd "$E2E_DIR/cwd" && exec "$QORN" "$arg") >/dev/null 2>"$E2E_DIR/refused.err" &
    pid=$!
    E2E_PIDS+=("$pid")
    box="$(e2e_wait_window '^Quorlane$')" || fail "${arg:0:40}: no box told why it was refused"
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key Return
    e2e_wait_exit "$pid" || fail "${arg:0:40}: did not end after the box"
    [ "$E2E_RC" = 0 ] || fail "${arg:0:40}: exit code $E2E_RC"
    grep -qF -- "$reason" "$E2E_DIR/refused.err" || fail "${arg:0:40}: stderr lacks the reason: $(cat "$E2E_DIR/refused.err")"
    [ "$(e2e_count_windows ' - ')" = 0 ] || fail "${arg:0:40}: a group window opened"
    [ -z "$(files_made)" ] || fail "${arg:0:40}: files were made: $(files_made)"
}

drive="a drive has no meaning here, and a group's name has no \":\"."
refused "C:drv" "qorn: Cannot open the group C:drv: $drive"
refused "C:" "qorn: Cannot open the group C:: $drive"
refused "$E2E_DIR/cwd/a:b" "$drive"
refused "$(head -c 3000 /dev/zero | tr '\0' 'a')" "a group's name has at most 8 characters"
refused "$(head -c 5000 /dev/zero | tr '\0' 'a')" "its path is longer than 4096 bytes."

e2e_qorn "   "
e2e_wait_window '^Qorn - Qorn$' >/dev/null || fail "blanks did not open the default group"
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "the default group did not end"
[ -f "$XDG_DATA_HOME/quorlane/qorn.qrn" ] || fail "the default group was not saved in the group home"

mkdir -p "$E2E_DIR/groups"
e2e_qorn "$E2E_DIR/groups/"
e2e_wait_window '^Qorn - Qorn$' >/dev/null || fail "a directory did not open the default group"
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "the group in a directory did not end"
[ -f "$E2E_DIR/groups/qorn.qrn" ] || fail "the group was not saved in the directory named"

# A file manager passes a path with a blank as one argument.
mkdir -p "$E2E_DIR/my groups"
printf '[Group]\nszDesc=Spaced\nnItem=0\n' >"$E2E_DIR/my groups/spaced.qrn"
e2e_qorn "$E2E_DIR/my groups/spaced.qrn"
e2e_wait_window '^Spaced - Spaced$' >/dev/null || fail "a path with a blank did not open its group"
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "the group with a blank in its path did not end"
[ ! -e "$E2E_DIR/my" ] && [ ! -e "$E2E_DIR/my.qrn" ] || fail "a path with a blank was cut at the blank"
e2e_pass
