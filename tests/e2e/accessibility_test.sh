#!/usr/bin/env bash
# Through the real AT-SPI bridge, as a screen reader sees the group window:
# a frame whose grid is a list of items named by their captions and
# described by their command lines; every menu and menu item, Help too,
# named without its shortcut text; an item's press action starts it as
# Enter would, and Help > About's opens the About box, a dialog.
source "$(dirname "$0")/lib.sh"
e2e_start

# The accessibility bus of this session, and Qt's bridge on it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_DIR/at-spi.log" 2>&1 &
E2E_PIDS+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
export QORN_PROBE_OUT="$E2E_DIR/probe.txt"
mkdir -p "$XDG_DATA_HOME/quorlane"
cat >"$XDG_DATA_HOME/quorlane/access.qrn" <<INI
[Group]
nItem=2
0=Item0
1=Item1
[Item0]
szDesc=Notes
szFilespec=/bin/true
[Item1]
szDesc=Probe
szFilespec=$probe
szCmdArg=--spoken 'two words'
INI

e2e_qorn access
e2e_wait_window '^Access - Access$' >/dev/null || fail "the group window did not show"
/usr/bin/python3 "$(dirname "$0")/accessibility_probe.py" "Access - Access" Probe \
  "$probe --spoken 'two words'" --about >"$E2E_DIR/probe.log" 2>&1 || fail "$(cat "$E2E_DIR/probe.log")"

for i in $(seq 1 200); do
  [ -s "$QORN_PROBE_OUT" ] && break
  sleep 0.05
done
[ -s "$QORN_PROBE_OUT" ] || fail "the press action started nothing: $(cat "$E2E_DIR/probe.log")"
[ "$(sed -n 3p "$QORN_PROBE_OUT")" = "two words" ] || fail "the probe got: $(cat "$QORN_PROBE_OUT")"
e2e_pass
