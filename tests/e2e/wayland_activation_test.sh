#!/usr/bin/env bash
# qorn under a headless sway, a compositor that implements xdg-activation:
# a started item gets an activation token of its own from the compositor,
# never the one qorn was started with, and none with Stay in Front; a start
# of an open group from another group window, by a real key press, hands
# its fresh token over to the open window, which then takes the focus; and
# qorn's own token serves its own window once.
# Without sway or Qt's Wayland plugin, or when sway cannot start here, the
# test is skipped (exit 77).
source "$(dirname "$0")/lib.sh"

skip() { echo "SKIP ($E2E_NAME): $*" >&2; exit 77; }
command -v sway >/dev/null || skip "sway is not installed"
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
  skip "Qt's Wayland platform plugin (qt6-wayland) is not installed"
command -v wtype >/dev/null || fail "wtype is not installed (tools/deps.sh installs it)"

e2e_screenshot() {
  command -v grim >/dev/null && grim "$E2E_DIR/$1.png" 2>/dev/null && echo "screenshot: $E2E_DIR/$1.png" >&2
}

e2e_wayland_home
unset SWAYSOCK

# sway refuses to run as root; there it runs as nobody, in a runtime
# directory of that user, and the clients reach its socket by its path.
sway_run="$E2E_DIR/sway-run"
mkdir -p "$sway_run"
chmod 700 "$sway_run"
as_user=()
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || skip "sway does not run as root, and setpriv is missing to start it as nobody"
  chmod o+x "$E2E_DIR"
  chown 65534:65534 "$sway_run"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
cat >"$E2E_DIR/sway.conf" <<'CONF'
xwayland disable
output * resolution 1024x768
# A window that asks with a valid token takes the focus, as on desktops
# whose compositor honours activation; sway's default only marks it urgent.
focus_on_window_activation smart
CONF
chmod 644 "$E2E_DIR/sway.conf"
env -i PATH="$PATH" XDG_RUNTIME_DIR="$sway_run" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman "${as_user[@]}" sway -c "$E2E_DIR/sway.conf" >"$E2E_DIR/sway.log" 2>&1 &
E2E_PIDS+=($!)
socket="" ipc=""
for i in $(seq 1 200); do
  socket="$(find "$sway_run" -maxdepth 1 -type s -name 'wayland-*' -print -quit)"
  ipc="$(find "$sway_run" -maxdepth 1 -type s -name 'sway-ipc.*.sock' -print -quit)"
  [ -n "$socket" ] && [ -n "$ipc" ] && break
  sleep 0.05
done
[ -n "$socket" ] && [ -n "$ipc" ] || skip "sway did not start: $(grep -v DEBUG "$E2E_DIR/sway.log" | tail -3)"
export WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc" QT_QPA_PLATFORM=wayland

e2e_bus_with_accessibility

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

# One line for each window sway shows: its process id, whether it has the
# focus, whether it asks for attention, its title.
windows() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("pid"):
        print("%s focused=%s urgent=%s %s" % (n["pid"], n.get("focused"), n.get("urgent"), n.get("name")))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}
focused_pid() { windows | awk '$2 == "focused=True" { print $1 }'; }
wait_focused() {
  local i
  for i in $(seq 1 200); do [ "$(focused_pid)" = "$1" ] && return 0; sleep 0.05; done
  return 1
}
# The token of the last answer in a protocol log.
last_token() { sed -n 's/.*xdg_activation_token_v1@[0-9]*\.done("\(.*\)")$/\1/p' "$1" | tail -n1; }

XDG_ACTIVATION_TOKEN=token-of-the-first-start WAYLAND_DEBUG=1 "$QORN" native 2>"$E2E_DIR/first.wl" &
first=$!
E2E_PIDS+=("$first")
wait_focused "$first" || fail "the group window did not show with the focus: $(windows)"

# An item started through its accessible press action: no input event
# came, so the token names only the window.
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
wait_focused "$other" || fail "the second group window did not take the focus: $(windows)"

# Enter there starts "qorn native", with a token for that key press; the
# start hands it to the open window, which takes the focus. A virtual
# keyboard's first key can come before the client has bound it, so the key
# is pressed again until the focus moves.
moved=""
for attempt in $(seq 1 10); do
  wtype -s 100 -k Return -s 100 || fail "wtype could not press a key"
  for i in $(seq 1 40); do
    [ "$(focused_pid)" = "$first" ] && { moved=1; break 2; }
    sleep 0.05
  done
done
[ -n "$moved" ] || fail "the open group window did not take the focus after the hand-over: $(windows)"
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
