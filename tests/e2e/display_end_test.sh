#!/usr/bin/env bash
# The end of a session as a logout brings it: a SIGTERM with the session bus
# and the X server ended at the same moment, or the display or the bus gone
# alone. Each ends the program as a signal does, the group saved, with exit
# code 0 and no crash; run several times, since the order in which the
# three arrive differs from run to run.
source "$(dirname "$0")/lib.sh"
e2e_home
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
grp="$XDG_DATA_HOME/quorlane/games.qrn"
mkdir -p "$(dirname "$grp")"

run=0
for how in all all all all display display bus; do
    run=$((run + 1))
    e2e_xvfb
    e2e_bus
    # Lower-case authority: only a save writes it back as B.
    printf '[Group]\nszDesc=Kept\nuAuthority=b\n' >"$grp"
    : >"$E2E_DIR/qorn.log"
    e2e_qorn games
    e2e_wait_window '^Games - Kept$' >/dev/null || fail "run $run: no group window"
    case "$how" in
    all) kill -TERM "$QORN_PID"; kill "$DBUS_PID" "$XVFB_PID" ;;
    display) kill "$XVFB_PID" ;;
    bus) kill "$DBUS_PID" ;;
    esac
    e2e_wait_exit "$QORN_PID" || fail "run $run ($how): the program did not end"
    log="$(cat "$E2E_DIR/qorn.log")"
    [ "$E2E_RC" = 0 ] || fail "run $run ($how): exit code $E2E_RC: $log"
    ! grep -q 'AddressSanitizer\|runtime error' "$E2E_DIR/qorn.log" || fail "run $run ($how): $log"
    grep -q '^uAuthority=B$' "$grp" || fail "run $run ($how): the group was not saved: $(cat "$grp")"
    kill "$DBUS_PID" "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
done
e2e_pass
