#!/usr/bin/env bash
# Command lines the start-up must settle soundly: only blanks open the
# default group; a first word longer than any path ends quietly with 0; a
# path that names only a directory opens the default group there.
source "$(dirname "$0")/lib.sh"
e2e_start

e2e_qorn "   "
e2e_wait_window '^Qorn - Qorn$' >/dev/null || fail "blanks did not open the default group"
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "the default group did not end"
[ -f "$XDG_DATA_HOME/quorlane/qorn.qrn" ] || fail "the default group was not saved in the group home"

long="$(head -c 5000 /dev/zero | tr '\0' 'a')"
"$QORN" "$long" >>"$E2E_DIR/qorn.log" 2>&1 &
e2e_wait_exit $! || fail "a too long argument did not end"
[ "$E2E_RC" = 0 ] || fail "a too long argument exited with $E2E_RC"
[ "$(e2e_count_windows ' - ')" = 0 ] || fail "a too long argument opened a window"

mkdir -p "$E2E_DIR/groups"
e2e_qorn "$E2E_DIR/groups/"
e2e_wait_window '^Qorn - Qorn$' >/dev/null || fail "a directory did not open the default group"
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "the group in a directory did not end"
[ -f "$E2E_DIR/groups/qorn.qrn" ] || fail "the group was not saved in the directory named"
e2e_pass
