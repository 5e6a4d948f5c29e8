#!/usr/bin/env bash
# With On Use set to Stay in Front, the group window stays the active
# window, above the started program's, although that program maps its
# window only after the start, and the window manager gives the focus to
# that window when it maps: the group window takes it back.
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

export QORN_WINDOW_PROBE_OUT="$E2E_DIR/late.out"
e2e_qorn front
win="$(e2e_wait_window '^Front - Front$')" || fail "no group window"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 30)) $((Y + 45)) click --repeat 2 --delay 80 1
late="$(e2e_wait_window '^Late window$')" || fail "the start showed no window"
pid="$(xprop -id "$late" _NET_WM_PID | sed -n 's/.* = //p')"
[ -n "$pid" ] && E2E_PIDS+=("$pid")

# The window manager activates the new window when it maps it; the started
# program reports that it was made active.
for i in $(seq 1 200); do grep -q '^activated$' "$QORN_WINDOW_PROBE_OUT" 2>/dev/null && break; sleep 0.05; done
grep -q '^activated$' "$QORN_WINDOW_PROBE_OUT" 2>/dev/null || fail "the window manager never activated the started window"

# Whether the group window is stacked above the started program's.
group_above() {
    local w above=""
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        [ $((w)) = "$win" ] && above=group
        [ $((w)) = "$late" ] && above=late
    done
    [ "$above" = group ]
}
# Since then the group window has taken the focus back and stands above.
back=""
for i in $(seq 1 200); do
    [ "$(xdotool getactivewindow)" = "$win" ] && group_above && { back=yes; break; }
    sleep 0.05
done
e2e_screenshot front
[ -n "$back" ] || fail "the group window did not come back to the front: $(xdotool getwindowname "$(xdotool getactivewindow)") is active"
kill -0 "$QORN_PID" || fail "the group window ended"
e2e_pass
