#!/usr/bin/env bash
# A double-click on an item starts a real program with its arguments and
# working directory, with a startup id of its own instead of the token and
# the id this qorn was started with; with On Use set to Shutdown the next start saves the
# group and ends the group window's process.
source "$(dirname "$0")/lib.sh"
e2e_start

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
[ -x "$probe" ] || fail "no argv probe at $probe"
work="$E2E_DIR/work dir"
mkdir -p "$work"
export QORN_PROBE_OUT="$E2E_DIR/probe.out"
grp="$XDG_DATA_HOME/quorlane/tools.qrn"
mkdir -p "$(dirname "$grp")"
cat >"$grp" <<GROUP
[Group]
szDesc=Tools
nItem=1
0=Item3
[Item3]
szDesc=Probe
szFilespec=$probe
szCmdArg="hello world" '\$(touch pwned)' ;ls
szWorkDir=$work
GROUP

export QORN_PROBE_ENV=XDG_ACTIVATION_TOKEN,DESKTOP_STARTUP_ID
XDG_ACTIVATION_TOKEN=token-of-qorn DESKTOP_STARTUP_ID=id-of-qorn_TIME0 e2e_qorn tools
win="$(e2e_wait_window '^Tools - Tools$')" || fail "no window 'Tools - Tools'"
eval "$(xdotool getwindowgeometry --shell "$win")"
# The first cell starts below the menu bar, at the top left of the client.
xdotool mousemove $((X + 30)) $((Y + 45)) click --repeat 2 --delay 80 1
for i in $(seq 1 100); do [ -s "$QORN_PROBE_OUT" ] && break; sleep 0.05; done
[ -s "$QORN_PROBE_OUT" ] || fail "the double-click started nothing"
mapfile -t lines <"$QORN_PROBE_OUT"
[ "${lines[1]}" = "hello world" ] || fail "first argument: '${lines[1]}'"
[ "${lines[2]}" = '$(touch pwned)' ] || fail "second argument: '${lines[2]}'"
[ "${lines[3]}" = ';ls' ] || fail "third argument: '${lines[3]}'"
grep -qx "cwd=$work" "$QORN_PROBE_OUT" || fail "working directory: $(grep cwd= "$QORN_PROBE_OUT")"
[ ! -e "$work/pwned" ] || fail "an argument was run by a shell"
grep -qx "env:XDG_ACTIVATION_TOKEN unset" "$QORN_PROBE_OUT" || fail "the child got a token: $(grep env: "$QORN_PROBE_OUT")"
grep -Eqx "env:DESKTOP_STARTUP_ID=qorn-$QORN_PID-[0-9]+-.+-_TIME[0-9]+" "$QORN_PROBE_OUT" ||
  fail "the child's startup id: $(grep env: "$QORN_PROBE_OUT")"

# Options > On Use > Shutdown, then start the item again. The menu opens
# on keys the group window takes after the start: after a Move Back start
# it is still there.
rm -f "$QORN_PROBE_OUT"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
shown="$(e2e_program_windows)"
e2e_key_opens --clearmodifiers alt+o || fail "the Options menu did not open after a Move Back start"
kill -0 "$QORN_PID" || fail "the group window ended after a Move Back start"
e2e_key_opens u || fail "the On Use menu did not open"
xdotool key s
e2e_wait_program_windows "$shown" || fail "choosing Shutdown did not close the menus"
xdotool mousemove $((X + 30)) $((Y + 45)) click --repeat 2 --delay 80 1
e2e_wait_exit "$QORN_PID" || fail "Shutdown did not end the group window"
[ "$E2E_RC" = 0 ] || fail "exit code $E2E_RC"
for i in $(seq 1 100); do [ -s "$QORN_PROBE_OUT" ] && break; sleep 0.05; done
[ -s "$QORN_PROBE_OUT" ] || fail "the second start started nothing"
grep -A1 '^\[Tools\]' "$XDG_CONFIG_HOME/Quorlane.ini" >/dev/null || fail "no settings section"
grep -q '^nOnUse=3' "$XDG_CONFIG_HOME/Quorlane.ini" || fail "On Use was not saved"
grep -q '^0=Item3' "$grp" || fail "the item was not saved"
e2e_pass
