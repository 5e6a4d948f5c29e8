#!/usr/bin/env bash
# What the user saw done is on disk without a close: an item made with Ins,
# a change of its parameters, a drop of many files and a deletion each
# reach the group file while the window stays open, so that kill -9 loses
# none of them; the drop of 50 files is one write of the file.
source "$(dirname "$0")/lib.sh"
e2e_start

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
source_app="$QORN_TEST_BINARY_DIR/tests/support/qorn_drag_source"
[ -x "$probe" ] || fail "no argv probe at $probe"
[ -x "$source_app" ] || fail "no drag source at $source_app"
export QORN_PROBE_OUT="$E2E_DIR/probe.out"
grp="$XDG_DATA_HOME/quorlane/desk.qrn"

key() { xdotool key --clearmodifiers "$@"; }

# Waits (bounded) until the group file matches the extended regex $1.
wait_file() {
    local i
    for i in $(seq 1 200); do
        grep -Eq "$1" "$grp" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}

wait_gone() {
    local i
    for i in $(seq 1 100); do
        [ "$(e2e_count_windows "$1")" = 0 ] && return 0
        sleep 0.05
    done
    return 1
}

# Ends the program as a crash or a power cut would: nothing runs after it.
kill_hard() {
    kill -KILL "$QORN_PID"
    e2e_wait_exit "$QORN_PID" || fail "kill -9 did not end the program"
}

open_desk() {
    e2e_qorn desk
    win="$(e2e_wait_window '^Desk')" || fail "no group window"
    e2e_focus "$win"
}

# Ins, a description, Tab, the program, OK (which finds its icon), OK.
open_desk
key Insert
e2e_wait_window '^Create Program Item$' >/dev/null || fail "Ins opened no Create Program Item"
xdotool type --delay 20 "Probe"
key Tab
xdotool type --delay 5 "$probe"
key Return Return
wait_gone '^Create Program Item$' || fail "OK did not close the dialog"
wait_file '^szDesc=Probe$' || fail "the new item did not reach the file while the window was open: $(cat "$grp" 2>&1)"
kill_hard
grep -qx "szFilespec=$probe" "$grp" || fail "after kill -9 the file lacks the item: $(cat "$grp")"

# The window after the kill shows the item: Enter starts it.
open_desk
key Return
for i in $(seq 1 100); do [ -s "$QORN_PROBE_OUT" ] && break; sleep 0.05; done
[ -s "$QORN_PROBE_OUT" ] || fail "the item made before the kill did not start"

# Alt+Enter: the parameters, OK.
key alt+Return
e2e_wait_window '^Program Item Properties$' >/dev/null || fail "Alt+Enter opened no properties"
key Tab Tab
xdotool type --delay 20 "kept"
key Return
wait_gone '^Program Item Properties$' || fail "OK did not close the properties"
wait_file '^szCmdArg=kept$' || fail "the changed parameters did not reach the file: $(cat "$grp")"
kill_hard
grep -qx 'szCmdArg=kept' "$grp" || fail "after kill -9 the parameters are gone: $(cat "$grp")"

# 50 files dropped at once are one write of the group file.
files="$E2E_DIR/files"
mkdir -p "$files"
dropped=()
for n in $(seq -w 1 50); do
    printf '#!/bin/sh\n' >"$files/tool$n"
    chmod +x "$files/tool$n"
    dropped+=("$files/tool$n")
done
open_desk
python3 "$(dirname "$0")/count_writes.py" "$grp" "$E2E_DIR/writes" &
E2E_PIDS+=($!)
for i in $(seq 1 100); do [ -s "$E2E_DIR/writes" ] && break; sleep 0.05; done
[ -s "$E2E_DIR/writes" ] || fail "the write counter did not start"
xdotool windowmove --sync "$win" 100 100
xdotool windowsize --sync "$win" 500 300
"$source_app" "${dropped[@]}" >"$E2E_DIR/source.out" 2>>"$E2E_DIR/source.log" &
E2E_PIDS+=($!)
src="$(e2e_wait_window '^qorn drag source$')" || fail "no drag source window"
xdotool windowmove --sync "$src" 800 600
eval "$(xdotool getwindowgeometry --shell "$src")"
sx=$((X + WIDTH / 2)) sy=$((Y + HEIGHT / 2))
eval "$(xdotool getwindowgeometry --shell "$win")"
tx=$((X + WIDTH / 2)) ty=$((Y + HEIGHT / 2))
xdotool mousemove --sync "$sx" "$sy" mousedown 1
xdotool mousemove --sync $((sx + 20)) $((sy + 20))
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --sync $((sx + (tx - sx) * step / 10)) $((sy + (ty - sy) * step / 10))
done
xdotool mousemove --sync $((tx + 3)) $((ty + 3))
xdotool mouseup 1
wait_file '^nItem=51$' || fail "the dropped files did not reach the file: $(grep '^nItem' "$grp")"
# The close writes nothing more when everything is written already, so the
# count after it is the count of the drop's own writes.
e2e_exit_by_menu "$win"
[ "$(cat "$E2E_DIR/writes")" = 1 ] || fail "the drop of 50 files made $(cat "$E2E_DIR/writes") writes"
grep -qx "szFilespec=$files/tool50" "$grp" || fail "the last dropped file is no item"

# Del and its question: the item is gone from the file.
open_desk
key Home Delete
box="$(e2e_wait_window '^Quorlane$')" || fail "Del asked nothing"
xdotool windowactivate --sync "$box" 2>/dev/null || true
key Return
wait_file '^nItem=50$' || fail "the deletion did not reach the file: $(grep '^nItem' "$grp")"
kill_hard
grep -q '^nItem=50$' "$grp" || fail "after kill -9 the deleted item is back"
grep -q '^0=Item0$' "$grp" && fail "the deleted item still has its place"
e2e_pass
