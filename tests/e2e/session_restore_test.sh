#!/usr/bin/env bash
# Groups back after a logout, under a real X session manager (xsm): two
# group windows started in its session record restart commands that name
# their group files at a checkpoint; at the session's shutdown both close
# as their Close does (exit code 0); the next start of the session opens
# both groups again, the Games window where it stood. Skipped (exit 77)
# without xsm and iceauth, which tools/deps.sh installs.
source "$(dirname "$0")/lib.sh"
command -v xsm >/dev/null || e2e_skip "xsm (x11-session-utils) is not installed"
command -v iceauth >/dev/null || e2e_skip "iceauth (x11-xserver-utils) is not installed"
e2e_start

# The session's first start runs what ~/.xsmstartup names: here only a
# note of the manager's address, for the starts of this test.
printf '#!/bin/sh\nprintf %%s "$SESSION_MANAGER" >"$1"\n' >"$E2E_DIR/note-address"
echo "/bin/sh $E2E_DIR/note-address $E2E_DIR/address" >"$HOME/.xsmstartup"
start_xsm() {
    rm -f "$E2E_DIR/address"
    xsm "$@" >>"$E2E_DIR/xsm.log" 2>&1 &
    XSM_PID=$!
    E2E_PIDS+=("$XSM_PID")
}
start_xsm
for i in $(seq 1 200); do [ -s "$E2E_DIR/address" ] && break; sleep 0.05; done
[ -s "$E2E_DIR/address" ] || fail "xsm did not start its session: $(cat "$E2E_DIR/xsm.log")"

mkdir -p "$XDG_DATA_HOME/quorlane"
games="$XDG_DATA_HOME/quorlane/games.qrn"
tools="$E2E_DIR/tools.qrn"
printf '[Group]\nszDesc=Games\nnItem=0\n' >"$games"
printf '[Group]\nszDesc=Tools\nnItem=0\n' >"$tools"
SESSION_MANAGER="$(cat "$E2E_DIR/address")" e2e_qorn games
games_pid=$QORN_PID
SESSION_MANAGER="$(cat "$E2E_DIR/address")" e2e_qorn "$tools"
tools_pid=$QORN_PID
win="$(e2e_wait_window '^Games - Games$')" || fail "no Games window"
e2e_wait_window '^Tools - ' >/dev/null || fail "no Tools window"
e2e_wait_managed "$win" || fail "the window manager did not take the Games window on"
xdotool windowmove --sync "$win" 300 200
where() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p'; }
stood="$(where "$win")"

# A checkpoint: each window's restart command names its group file.
session="$HOME/.XSM-Default"
recorded() { [ -f "$session" ] && grep -qxF "	$1" "$session"; }
kill -USR1 "$XSM_PID"
for i in $(seq 1 200); do recorded "$games" && recorded "$tools" && break; sleep 0.05; done
recorded "$games" && recorded "$tools" || fail "the checkpoint did not record both groups: $(cat "$session" 2>&1)"
kill -0 "$games_pid" && kill -0 "$tools_pid" || fail "a checkpoint closed a group window"

# The logout: xsm's shutdown with a checkpoint.
kill -TERM "$XSM_PID"
e2e_wait_exit "$games_pid" || fail "the Games window outlived the session"
[ "$E2E_RC" = 0 ] || fail "the Games window ended with $E2E_RC at the session's end"
e2e_wait_exit "$tools_pid" || fail "the Tools window outlived the session"
[ "$E2E_RC" = 0 ] || fail "the Tools window ended with $E2E_RC at the session's end"
e2e_wait_exit "$XSM_PID" || fail "xsm did not end"
recorded "$games" && recorded "$tools" || fail "the shutdown did not keep both groups: $(cat "$session")"

# The next login: the session starts both groups again.
start_xsm -session Default
win="$(e2e_wait_window '^Games - Games$')" || fail "the Games window did not come back: $(cat "$E2E_DIR/xsm.log")"
E2E_PIDS+=("$(xdotool getwindowpid "$win")")
tools_win="$(e2e_wait_window '^Tools - ')" || fail "the Tools window did not come back"
E2E_PIDS+=("$(xdotool getwindowpid "$tools_win")")
[ "$(readlink "/proc/$(xdotool getwindowpid "$win")/exe")" = "$(readlink -f "$QORN")" ] ||
    fail "the session started another program for Games"
e2e_wait_managed "$win" || fail "the window manager did not take the restored window on"
[ "$(where "$win")" = "$stood" ] || fail "the Games window came back at $(where "$win"), not at $stood"
e2e_pass
