#!/usr/bin/env bash
# An item that starts the program itself with a group's name opens that
# group in a process of its own; starting it again raises the same window.
source "$(dirname "$0")/lib.sh"
e2e_start

grp="$XDG_DATA_HOME/quorlane/main.qrn"
mkdir -p "$(dirname "$grp")"
printf '[Group]\nszDesc=Main\nnItem=1\n0=Item0\n[Item0]\nszDesc=Games\nszFilespec=qorn\nszCmdArg=games\n' >"$grp"
printf '[Group]\nszDesc=Games and puzzles\n' >"$XDG_DATA_HOME/quorlane/games.qrn"
# The program finds itself by its bare name beside its own executable.
e2e_qorn main
main=$QORN_PID
win="$(e2e_wait_window '^Main - Main$')" || fail "no window 'Main - Main'"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool key Return
sub="$(e2e_wait_window '^Games - Games and puzzles$')" || fail "the sub-group did not open"
subpid="$(xdotool getwindowpid "$sub")"
[ "$subpid" != "$main" ] || fail "the sub-group opened in the same process"

e2e_minimize "$sub" || fail "the window manager did not minimise the sub-group"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
xdotool key Return
e2e_wait_wm_state --not "$sub" '*HIDDEN*' || fail "the open sub-group was not restored"
[ "$(e2e_count_windows '^Games - Games and puzzles$')" = 1 ] || fail "a second Games window opened"
kill -TERM "$subpid" "$main"
e2e_wait_exit "$main" || fail "the main group did not end"
e2e_pass
