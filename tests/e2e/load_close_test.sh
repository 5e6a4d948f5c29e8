#!/usr/bin/env bash
# A close while the group is still loading (SIGTERM while a load message is
# up) must not save the half-loaded group over its file, and a window that
# was never shown leaves no placement behind.
source "$(dirname "$0")/lib.sh"
e2e_start

grp="$XDG_DATA_HOME/quorlane/half.qrn"
mkdir -p "$(dirname "$grp")"
printf '[Group]\nszDesc=Half\nnItem=4\n0=Item0\n1=Item1\n2=Item2\n3=Item3\n\n' >"$grp"
printf '[Item0]\nszDesc=A\nszFilespec=/bin/true\n\n[Item1]\nszDesc=No program\n\n' >>"$grp"
printf '[Item2]\nszDesc=C\nszFilespec=/bin/true\n\n[Item3]\nszDesc=D\nszFilespec=/bin/true\n' >>"$grp"
cp "$grp" "$E2E_DIR/half.before"

e2e_qorn half
box="$(e2e_wait_window '^Quorlane$')" || fail "no load-time message box"
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "SIGTERM during the load did not end the program"
[ "$E2E_RC" = 0 ] || fail "exit code $E2E_RC"
cmp "$E2E_DIR/half.before" "$grp" || fail "the half-loaded group was saved: $(cat "$grp")"
ini="$XDG_CONFIG_HOME/Quorlane.ini"
if [ -f "$ini" ] && grep -q '^Window=' "$ini"; then
    fail "a placement was saved for a window never shown: $(cat "$ini")"
fi
e2e_pass
