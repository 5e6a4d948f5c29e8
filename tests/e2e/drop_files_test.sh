#!/usr/bin/env bash
# A real drag of three files from another program (a stand-in for a file
# manager that offers a move first) onto the group window: the document and
# the program become items in the order of the drop, the file nothing opens
# gives one message, the drop is taken as a copy, and the files stay where
# they were.
source "$(dirname "$0")/lib.sh"
e2e_start

source_app="$QORN_TEST_BINARY_DIR/tests/support/qorn_drag_source"
probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
[ -x "$source_app" ] || fail "no drag source at $source_app"
files="$E2E_DIR/files"
mkdir -p "$files" "$XDG_DATA_HOME/applications"
printf 'notes\n' >"$files/notes.txt"
printf '\001\002\003\000' >"$files/blob.qzx"
printf '#!/bin/sh\nexit 0\n' >"$files/tool"
chmod +x "$files/tool"
printf '[Desktop Entry]\nType=Application\nName=Viewer\nExec=%s %%f\nMimeType=text/plain;\n' "$probe" \
    >"$XDG_DATA_HOME/applications/qorn-test-viewer.desktop"
printf '[Default Applications]\ntext/plain=qorn-test-viewer.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"
grp="$XDG_DATA_HOME/quorlane/drops.qrn"

e2e_qorn drops
win="$(e2e_wait_window '^Drops')" || fail "no group window"
xdotool windowmove --sync "$win" 100 100
xdotool windowsize --sync "$win" 500 300
"$source_app" "$files/notes.txt" "$files/blob.qzx" "$files/tool" >"$E2E_DIR/source.out" 2>>"$E2E_DIR/source.log" &
source_pid=$!
E2E_PIDS+=("$source_pid")
src="$(e2e_wait_window '^qorn drag source$')" || fail "no drag source window"
xdotool windowmove --sync "$src" 800 600

eval "$(xdotool getwindowgeometry --shell "$src")"
sx=$((X + WIDTH / 2)) sy=$((Y + HEIGHT / 2))
eval "$(xdotool getwindowgeometry --shell "$win")"
tx=$((X + WIDTH / 2)) ty=$((Y + HEIGHT / 2))

# Press, leave the source by more than the drag distance, then glide over
# the group window in steps (each move a motion event of its own) and let go.
xdotool mousemove --sync "$sx" "$sy" mousedown 1
xdotool mousemove --sync $((sx + 20)) $((sy + 20))
for step in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove --sync $((sx + (tx - sx) * step / 10)) $((sy + (ty - sy) * step / 10))
done
xdotool mousemove --sync $((tx + 3)) $((ty + 3))
xdotool mouseup 1

box=""
for i in $(seq 1 200); do
    box="$(xdotool search --onlyvisible --name '^Quorlane$' 2>/dev/null || true)"
    [ -n "$box" ] && break
    sleep 0.05
done
[ -n "$box" ] || fail "no message for the file nothing opens"
e2e_screenshot "drop-message"
xdotool windowactivate --sync "$(echo "$box" | head -n1)" 2>/dev/null || true
xdotool key --clearmodifiers Return

for i in $(seq 1 100); do grep -q '^action=' "$E2E_DIR/source.out" && break; sleep 0.05; done
grep -qx 'action=copy' "$E2E_DIR/source.out" || fail "the drop was taken as: $(cat "$E2E_DIR/source.out")"
for f in notes.txt blob.qzx tool; do [ -e "$files/$f" ] || fail "the source file $f is gone"; done

# The File menu opens on keys sent after the answer, once the program has
# dealt with the whole drop: had a second message come up, it would be up
# by now, and the menu would not have opened under it.
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
opened=yes
e2e_key_opens --clearmodifiers alt+f || opened=""
[ "$(e2e_count_windows '^Quorlane$')" = 0 ] || fail "a second message came up"
[ -n "$opened" ] || fail "the File menu did not open"
e2e_screenshot "after-drop"
xdotool key x
e2e_wait_exit "$QORN_PID" || fail "File > Exit did not end the program"
grep -q '^nItem=2' "$grp" || fail "items saved: $(cat "$grp")"
first="$(sed -n 's/^0=//p' "$grp")" second="$(sed -n 's/^1=//p' "$grp")"
awk -v s="[$first]" '$0 == s { on = 1; next } /^\[/ { on = 0 } on' "$grp" | grep -qx "szFilespec=$files/notes.txt" ||
    fail "the first item is not the document"
awk -v s="[$first]" '$0 == s { on = 1; next } /^\[/ { on = 0 } on' "$grp" | grep -qx "szIconModule=$probe" ||
    fail "the document's icon module is not its program"
awk -v s="[$second]" '$0 == s { on = 1; next } /^\[/ { on = 0 } on' "$grp" | grep -qx "szFilespec=$files/tool" ||
    fail "the second item is not the program"
e2e_pass
