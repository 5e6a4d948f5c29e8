#!/usr/bin/env bash
# qorn as a native Wayland client of a headless weston: the group window
# shows as an xdg toplevel, an item started through its accessible press
# action runs without the token qorn was started with, a second start of
# the group hands over to the open window and ends, and dragging items to
# reorder them works where the pointer cannot be confined.
# Without weston or Qt's Wayland plugin the test is skipped (exit 77).
source "$(dirname "$0")/lib.sh"

skip() { echo "SKIP ($E2E_NAME): $*"; exit 77; }
command -v weston >/dev/null || skip "weston is not installed"
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  skip "Qt's Wayland platform plugin (qt6-wayland) is not installed"

e2e_wayland_home

socket="qorn-e2e-$$"
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config >"$E2E_DIR/weston.log" 2>&1 &
E2E_PIDS+=($!)
for i in $(seq 1 200); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston did not start: $(tail -5 "$E2E_DIR/weston.log")"
export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland

e2e_bus_with_accessibility

e2e_probe_group native "--on wayland"
probe="$PROBE"

# The protocol log tells what the compositor was asked for.
XDG_ACTIVATION_TOKEN=token-of-the-first-start WAYLAND_DEBUG=1 "$QORN" native 2>"$E2E_DIR/first.wl" &
first=$!
E2E_PIDS+=("$first")
for i in $(seq 1 200); do grep -q 'xdg_toplevel@[0-9]*\.set_title("Native - Native")' "$E2E_DIR/first.wl" && break; sleep 0.05; done
grep -q 'xdg_toplevel@[0-9]*\.set_title("Native - Native")' "$E2E_DIR/first.wl" ||
  fail "no toplevel 'Native - Native': $(grep -v '^\[' "$E2E_DIR/first.wl" | tail -5)"
grep -q 'wl_display@1\.error' "$E2E_DIR/first.wl" && fail "protocol error: $(grep 'wl_display@1\.error' "$E2E_DIR/first.wl")"

/usr/bin/python3 "$(dirname "$0")/accessibility_probe.py" "Native - Native" Probe "$probe --on wayland" \
  >"$E2E_DIR/a11y.log" 2>&1 || fail "$(cat "$E2E_DIR/a11y.log")"
for i in $(seq 1 200); do [ -s "$QORN_PROBE_OUT" ] && break; sleep 0.05; done
[ -s "$QORN_PROBE_OUT" ] || fail "the item did not start: $(cat "$E2E_DIR/a11y.log")"
[ "$(sed -n 3p "$QORN_PROBE_OUT")" = wayland ] || fail "the child got: $(cat "$QORN_PROBE_OUT")"
grep -qx "env:XDG_ACTIVATION_TOKEN unset" "$QORN_PROBE_OUT" || fail "the child got a token: $(grep env: "$QORN_PROBE_OUT")"
grep -qx "env:DESKTOP_STARTUP_ID unset" "$QORN_PROBE_OUT" || fail "the child got a startup id: $(grep env: "$QORN_PROBE_OUT")"

# The second start finds the open window, hands it its token and ends
# without a toplevel of its own.
XDG_ACTIVATION_TOKEN=token-of-the-second-start WAYLAND_DEBUG=1 "$QORN" native 2>"$E2E_DIR/second.wl" &
e2e_wait_exit $! || fail "the second start did not end"
[ "$E2E_RC" = 0 ] || fail "the second start exited with $E2E_RC: $(grep -v '^\[' "$E2E_DIR/second.wl" | tail -5)"
! grep -q 'get_toplevel' "$E2E_DIR/second.wl" || fail "the second start opened a window of its own"
[ "$(grep -c 'xdg_surface@[0-9]*\.get_toplevel' "$E2E_DIR/first.wl")" = 1 ] || fail "the first instance opened another window"
kill -0 "$first" || fail "the first instance ended"

# Dragging items to reorder them, with the layer's real mouse handling on
# this compositor.
"$QORN_TEST_BINARY_DIR/tests/shell/grid_test" drops >"$E2E_DIR/grid.log" 2>&1 ||
  fail "dragging in the grid: $(grep -E 'FAIL|Loc' "$E2E_DIR/grid.log")"
"$QORN_TEST_BINARY_DIR/tests/items/item_window_test" dragStartsOnTheFirstMove failedDragCursorIsTriedAgain \
  >"$E2E_DIR/item.log" 2>&1 || fail "dragging an item: $(grep -E 'FAIL|Loc' "$E2E_DIR/item.log")"
e2e_pass
