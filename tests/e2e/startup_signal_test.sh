#!/usr/bin/env bash
# A signal ends the program at any point of its start-up, with exit code 0
# and without writing anything: while a box is up inside the window's
# creation, and while the start waits for another instance before any
# window exists.
source "$(dirname "$0")/lib.sh"
e2e_start

grp="$XDG_DATA_HOME/quorlane/half.qrn"
mkdir -p "$(dirname "$grp")"
# Position 1 has no key: loading tells "Unable to create program item #1".
printf '[Group]\nnItem=4\n0=Item0\n2=Item2\n3=Item3\n[Item0]\nszDesc=A\nszFilespec=/bin/true\n[Item2]\nszDesc=C\nszFilespec=/bin/true\n[Item3]\nszDesc=D\nszFilespec=/bin/true\n' >"$grp"
cp "$grp" "$E2E_DIR/half.orig"
for sig in TERM HUP INT; do
    e2e_qorn half
    e2e_wait_window '^Quorlane$' >/dev/null || fail "SIG$sig: no load-time message box"
    kill -s "$sig" "$QORN_PID"
    e2e_wait_exit "$QORN_PID" || fail "SIG$sig did not end the program during loading"; rc=$E2E_RC
    [ "$rc" = 0 ] || fail "SIG$sig during loading: exit code $rc"
    cmp -s "$grp" "$E2E_DIR/half.orig" || fail "SIG$sig during loading: the group file was rewritten"
    [ ! -e "$XDG_CONFIG_HOME/Quorlane.ini" ] || ! grep -q '^\[Half\]' "$XDG_CONFIG_HOME/Quorlane.ini" \
        || fail "SIG$sig during loading: the placement of a window never shown was saved"
done

# An instance of the group that is stopped: the second start waits for it,
# before it has any window of its own.
e2e_qorn wait
holder=$QORN_PID
e2e_wait_window '^Wait - Wait$' >/dev/null || fail "no window 'Wait - Wait'"
kill -STOP "$holder"
e2e_qorn wait
second=$QORN_PID
# Its handlers are in place once it is on the bus as an instance.
on_bus() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.ListNames 2>/dev/null | grep -q "Instance.p$second\""
}
for i in $(seq 1 200); do on_bus && break; sleep 0.05; done
on_bus || { kill -CONT "$holder"; fail "the second start never came on the bus as an instance"; }
kill -TERM "$second"
e2e_wait_exit "$second" || { kill -CONT "$holder"; fail "SIGTERM did not end a start that waits for a stopped instance"; }
rc=$E2E_RC
kill -CONT "$holder"
[ "$rc" = 0 ] || fail "SIGTERM while waiting: exit code $rc"
[ "$(e2e_count_windows '^Wait - Wait$')" = 1 ] || fail "not one Wait window"
e2e_pass
