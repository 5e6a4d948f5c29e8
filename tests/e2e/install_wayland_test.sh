#!/usr/bin/env bash
# The installed qorn under sway finds the installed activation module from
# its own folder, wherever the install put the prefix: an item started by
# Enter gets the compositor's token. Skipped (exit 77) where sway cannot
# run.
source "$(dirname "$0")/lib.sh"

e2e_sway
prefix="$E2E_DIR/prefix"
"${QORN_CMAKE:-cmake}" --install "$QORN_TEST_BINARY_DIR" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
    fail "the install failed: $(tail -5 "$E2E_DIR/install.log")"
module="$(find "$prefix" -name qorn-xdg-activation.so)"
[ -n "$module" ] || fail "no activation module was installed"

e2e_probe_group native "--on sway"
"$prefix/bin/qorn" native 2>"$E2E_DIR/qorn.log" &
QORN_PID=$!
E2E_PIDS+=("$QORN_PID")
e2e_sway_wait_focused "$QORN_PID" || fail "the group window did not show with the focus: $(e2e_sway_windows)"
xdotool key Return
for i in $(seq 1 200); do [ -s "$QORN_PROBE_OUT" ] && break; sleep 0.05; done
[ -s "$QORN_PROBE_OUT" ] || fail "Enter started nothing"
grep -q '^env:XDG_ACTIVATION_TOKEN=.' "$QORN_PROBE_OUT" ||
    fail "the item got no token: $(grep env: "$QORN_PROBE_OUT"); $(cat "$E2E_DIR/qorn.log")"
grep -qF "$module" "/proc/$QORN_PID/maps" || fail "qorn did not load $module"
e2e_pass
