#!/usr/bin/env bash
# Run Minimized for a program other than qorn, and one that sets no
# _NET_WM_PID (an X client of the oldest kind, as xlogo is), also when a
# process it started shows the window: the window comes up iconic, and the
# group window has the focus. (The probes end with the X server.)
source "$(dirname "$0")/lib.sh"
e2e_start

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_bare_x_window"
[ -x "$probe" ] || fail "no bare window probe at $probe"
grp="$XDG_DATA_HOME/quorlane/mini.qrn"
mkdir -p "$(dirname "$grp")"

for how in "" fork; do
    title="Bare ${how:-direct}"
    out="$E2E_DIR/bare-${how:-direct}.out"
    cat >"$grp" <<GROUP
[Group]
szDesc=Mini
nItem=1
0=Item0
[Item0]
szDesc=Bare
szFilespec=$probe
szCmdArg="$title" 300 $how
bRunMinimized=1
GROUP
    export QORN_WINDOW_PROBE_OUT="$out"
    e2e_qorn mini
    win="$(e2e_wait_window '^Mini - Mini$')" || fail "no group window"
    e2e_wait_managed "$win" || fail "the window manager did not take the group window on"
    e2e_focus "$win"
    xdotool key Return
    bare=""
    for i in $(seq 1 200); do
        bare="$(xdotool search --name "^$title\$" 2>/dev/null | head -n1 || true)"
        [ -n "$bare" ] && xprop -id "$bare" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' && break
        sleep 0.05
    done
    [ -n "$bare" ] || fail "$title: the started program showed no window"
    xprop -id "$bare" _NET_WM_PID 2>/dev/null | grep -q 'not found' || fail "$title: the probe set _NET_WM_PID"
    xprop -id "$bare" WM_STATE | grep -q 'window state: Iconic' ||
        fail "$title: the window is not iconic: $(xprop -id "$bare" WM_STATE _NET_WM_STATE | tr '\n' ' ')"
    e2e_screenshot "minimized-${how:-direct}"
    # The group window has the focus, and the program's window stays iconic.
    for i in $(seq 1 40); do [ "$(xdotool getactivewindow)" = "$win" ] && break; sleep 0.05; done
    [ "$(xdotool getactivewindow)" = "$win" ] ||
        fail "$title: $(xdotool getwindowname "$(xdotool getactivewindow)") is active, not the group window"
    xprop -id "$bare" WM_STATE | grep -q 'window state: Iconic' || fail "$title: the window came back from iconic"
    kill -0 "$QORN_PID" || fail "the group window ended"
    e2e_exit_by_menu "$win"
done
e2e_pass
