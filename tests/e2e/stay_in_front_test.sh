#!/usr/bin/env bash
# With On Use set to Stay in Front, the group window stays the active
# window, above the started program's, although that program maps its
# window only after the start, and the window manager gives the focus to
# that window when it maps: the group window takes it back. So it does for
# a program that sets no _NET_WM_PID (an X client of the oldest kind, as
# xlogo is), also when a process that program started shows the window.
source "$(dirname "$0")/lib.sh"
e2e_start

qt_probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_window_probe"
bare_probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_bare_x_window"
[ -x "$qt_probe" ] || fail "no window probe at $qt_probe"
[ -x "$bare_probe" ] || fail "no bare window probe at $bare_probe"
grp="$XDG_DATA_HOME/quorlane/front.qrn"
mkdir -p "$(dirname "$grp")"
printf '[Front]\nnOnUse=1\n' >"$XDG_CONFIG_HOME/Quorlane.ini"

# Each row: the probe, its title, the word it reports when the window
# manager gives its window the focus, its arguments after the title.
while read -r probe title word args; do
    title="${title//_/ }"
    cat >"$grp" <<GROUP
[Group]
szDesc=Front
nItem=1
0=Item0
[Item0]
szDesc=Late
szFilespec=$probe
szCmdArg="$title" $args
GROUP
    export QORN_WINDOW_PROBE_OUT="$E2E_DIR/${title// /-}.out"
    e2e_qorn front
    win="$(e2e_wait_window '^Front - Front$')" || fail "no group window"
    e2e_wait_managed "$win" || fail "the window manager did not take the group window on"
    e2e_focus "$win"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + 30)) $((Y + 45)) click --repeat 2 --delay 80 1
    late="$(e2e_wait_window "^$title\$")" || fail "$title: the start showed no window"

    # The window manager activates the new window when it maps it; the
    # started program reports that it got the focus.
    for i in $(seq 1 200); do grep -qx "$word" "$QORN_WINDOW_PROBE_OUT" 2>/dev/null && break; sleep 0.05; done
    grep -qx "$word" "$QORN_WINDOW_PROBE_OUT" 2>/dev/null || fail "$title: the window manager never focused it"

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
    e2e_screenshot "front-${title// /-}"
    [ -n "$back" ] ||
        fail "$title: the group window did not come back to the front: $(xdotool getwindowname "$(xdotool getactivewindow)") is active"
    kill -0 "$QORN_PID" || fail "the group window ended"
    e2e_exit_by_menu "$win"
done <<ROWS
$qt_probe Late_window activated 700
$bare_probe Bare_window focused 700
$bare_probe Bare_window_of_a_child focused 700 fork
ROWS
e2e_pass
