#!/usr/bin/env bash
# With On Use set to Stay in Front, the group window is the active window,
# above the started program's, 3 s after the start, although that program
# maps its window only after the group window has taken the focus back.
source "$(dirname "$0")/lib.sh"
e2e_start

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_window_probe"
[ -x "$probe" ] || fail "no window probe at $probe"
grp="$XDG_DATA_HOME/quorlane/front.qrn"
mkdir -p "$(dirname "$grp")"
cat >"$grp" <<GROUP
[Group]
szDesc=Front
nItem=1
0=Item0
[Item0]
szDesc=Late
szFilespec=$probe
szCmdArg="Late window" 700
GROUP
printf '[Front]\nnOnUse=1\n' >"$XDG_CONFIG_HOME/Quorlane.ini"

e2e_qorn front
win="$(e2e_wait_window '^Front - Front$')" || fail "no group window"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 30)) $((Y + 45)) click --repeat 2 --delay 80 1
ms() { echo $(($(date +%s%N) / 1000000)); }
started=$(ms)
late="$(e2e_wait_window '^Late window$')" || fail "the start showed no window"
shown=$(ms)
pid="$(xprop -id "$late" _NET_WM_PID | sed -n 's/.* = //p')"
[ -n "$pid" ] && E2E_PIDS+=("$pid")
# The state must hold 3 s after the start, and a while after the window
# showed on a slow machine: the window manager may hand the focus over late.
until [ $(($(ms) - started)) -ge 3000 ] && [ $(($(ms) - shown)) -ge 1500 ]; do sleep 0.1; done
active="$(xdotool getactivewindow)"
e2e_screenshot front
[ "$active" = "$win" ] || fail "active window: $(xdotool getwindowname "$active")"
# The group window stands above the started program's.
stacking="$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')"
above=""
for w in $stacking; do
    [ $((w)) = "$win" ] && above=group
    [ $((w)) = "$late" ] && above=late
done
[ "$above" = group ] || fail "the started program's window is above the group window"
kill -0 "$QORN_PID" || fail "the group window ended"
e2e_pass
