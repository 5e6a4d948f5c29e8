#!/usr/bin/env bash
# qorn under sway, a compositor that implements xdg-activation:
# a started item gets an activation token of its own from the compositor,
# never the one qorn was started with, and none with Stay in Front; a start
# of an open group from another group window, by a real key press, hands
# its fresh token over to the open window, which then takes the focus; and
# qorn's own token serves its own window once.
# Without sway or Qt's Wayland plugin, or when sway cannot start here, the
# test is skipped (exit 77).
source "$(dirname "$0")/lib.sh"

e2e_sway

e2e_probe_group front "--in front"
e2e_probe_group native "--on sway"
probe="$PROBE"
printf '[Front]\nnOnUse=1\n' >"$XDG_CONFIG_HOME/Quorlane.ini"
cat >"$XDG_DATA_HOME/quorlane/other.qrn" <<INI
[Group]
nItem=1
0=Item0
[Item0]
szDesc=Native
szFilespec=$QORN
szCmdArg=native
INI

# The token of the last answer in a protocol log.
last_token() { sed -n 's/.*xdg_activation_token_v1@[0-9]*\.done("\(.*\)")$/\1/p' "$1" | tail -n1; }

XDG_ACTIVATION_TOKEN=token-of-the-first-start WAYLAND_DEBUG=1 "$QORN" native 2>"$E2E_DIR/first.wl" &
first=$!
E2E_PIDS+=("$first")
e2e_sway_wait_focused "$first" || fail "the group window did not show with the focus: $(e2e_sway_windows)"

# An item started through its accessible press action.
/usr/bin/python3 "$(dirname "$0")/accessibility_probe.py" "Native - Native" Probe "$probe --on sway" \
  >"$E2E_DIR/a11y.log" 2>&1 || fail "$(cat "$E2E_DIR/a11y.log")"
for i in $(seq 1 200); do [ -s "$QORN_PROBE_OUT" ] && break; sleep 0.05; done
[ -s "$QORN_PROBE_OUT" ] || fail "the item did not start: $(cat "$E2E_DIR/a11y.log")"
token="$(sed -n 's/^env:XDG_ACTIVATION_TOKEN=//p' "$QORN_PROBE_OUT")"
[ -n "$token" ] || fail "the item got no token: $(grep env: "$QORN_PROBE_OUT")"
[ "$token" != token-of-the-first-start ] || fail "the item got the token qorn was started with"
grep -qx "env:DESKTOP_STARTUP_ID=$token" "$QORN_PROBE_OUT" ||
  fail "the startup id differs from the token: $(grep env: "$QORN_PROBE_OUT")"
[ "$(last_token "$E2E_DIR/first.wl")" = "$token" ] || fail "the token is not the compositor's: $(grep -F xdg_activation "$E2E_DIR/first.wl")"

# With Stay in Front the group window keeps the focus: the item gets no
# token.
rm -f "$QORN_PROBE_OUT"
"$QORN" front 2>"$E2E_DIR/front.log" &
E2E_PIDS+=($!)
/usr/bin/python3 "$(dirname "$0")/accessibility_probe.py" "Front - Front" Probe "$probe --in front" \
  >"$E2E_DIR/a11y.log" 2>&1 || fail "$(cat "$E2E_DIR/a11y.log")"
for i in $(seq 1 200); do [ -s "$QORN_PROBE_OUT" ] && break; sleep 0.05; done
[ -s "$QORN_PROBE_OUT" ] || fail "the Stay in Front item did not start: $(cat "$E2E_DIR/a11y.log")"
grep -qx "env:XDG_ACTIVATION_TOKEN unset" "$QORN_PROBE_OUT" && grep -qx "env:DESKTOP_STARTUP_ID unset" "$QORN_PROBE_OUT" ||
  fail "the Stay in Front item got a token: $(grep env: "$QORN_PROBE_OUT")"

# A second group window takes the focus.
XDG_ACTIVATION_TOKEN=token-of-the-other-start WAYLAND_DEBUG=1 "$QORN" other 2>"$E2E_DIR/other.wl" &
other=$!
E2E_PIDS+=("$other")
e2e_sway_wait_focused "$other" || fail "the second group window did not take the focus: $(e2e_sway_windows)"

# Enter there starts "qorn native", with a token for that key press; the
# start hands it to the open window, which takes the focus.
xdotool key Return
e2e_sway_wait_focused "$first" ||
  fail "the open group window did not take the focus after the hand-over: $(e2e_sway_windows)"
handed="$(last_token "$E2E_DIR/other.wl")"
grep -q 'xdg_activation_token_v1@[0-9]*\.set_serial(' "$E2E_DIR/other.wl" ||
  fail "the token was asked without the key's serial: $(grep -F xdg_activation "$E2E_DIR/other.wl")"
grep -qF "activate(\"$handed\"" "$E2E_DIR/first.wl" ||
  fail "the open window was not activated with the token of the start: $(grep -F 'activate(' "$E2E_DIR/first.wl")"

# Each instance's own token served its own window, once, and went no
# further.
[ "$(grep -cF 'activate("token-of-the-first-start"' "$E2E_DIR/first.wl")" = 1 ] ||
  fail "the first start's token was not used once: $(grep -F 'activate(' "$E2E_DIR/first.wl")"
! grep -qF token-of-the-other-start "$E2E_DIR/first.wl" || fail "the other start's own token reached the hand-over"
kill -0 "$first" || fail "the first instance ended"
e2e_pass
