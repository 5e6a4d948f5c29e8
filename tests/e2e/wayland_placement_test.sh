#!/usr/bin/env bash
# Under Wayland a client is never told where its window stands: the close
# stores the window's size and leaves the position stored before (from an
# X11 session) as it was, or stores none, so that the next X11 session does
# not open the window off the screen. Skipped without weston or Qt's
# Wayland plugin.
source "$(dirname "$0")/lib.sh"

command -v weston >/dev/null || e2e_skip "weston is not installed"
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
    e2e_skip "Qt's Wayland platform plugin (qt6-wayland) is not installed"

e2e_wayland_home
socket="qorn-e2e-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config >"$E2E_DIR/weston.log" 2>&1 &
E2E_PIDS+=($!)
for i in $(seq 1 200); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(tail -5 "$E2E_DIR/weston.log")"
export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
e2e_bus
ini="$XDG_CONFIG_HOME/Quorlane.ini"

while read -r stored expected; do
    if [ "$stored" = none ]; then rm -f "$ini"; else printf '[Native]\nWindow=%s\n' "$stored" >"$ini"; fi
    WAYLAND_DEBUG=1 "$QORN" native 2>"$E2E_DIR/qorn.wl" &
    pid=$!
    E2E_PIDS+=("$pid")
    for i in $(seq 1 200); do grep -q 'xdg_toplevel@[0-9]*\.set_title("Native - Native")' "$E2E_DIR/qorn.wl" && break; sleep 0.05; done
    grep -q 'xdg_toplevel@[0-9]*\.set_title("Native - Native")' "$E2E_DIR/qorn.wl" || fail "no toplevel for $stored"
    # Shown once the compositor has configured it.
    for i in $(seq 1 200); do grep -q 'xdg_surface@[0-9]*\.ack_configure' "$E2E_DIR/qorn.wl" && break; sleep 0.05; done
    kill -TERM "$pid"
    e2e_wait_exit "$pid" || fail "qorn did not end on SIGTERM ($stored)"
    got="$(sed -n 's/^Window=//p' "$ini")"
    [ "$got" = "$expected" ] || fail "stored $stored came back as '$got', not $expected"
done <<'CASES'
none 32768,32768,480,340
200,150,500,400 200,150,500,400
CASES
e2e_pass
