#!/usr/bin/env bash
# Files dragged from another program (a stand-in for a file manager) onto
# a program item start that program with the item's arguments and then
# the file; onto a desktop entry item, through the entry's field codes (%U:
# the file's URL). The item under the pointer is highlighted while it would
# take the drop; a document item is not, and a file dropped on it becomes
# an item as a drop between items does.
source "$(dirname "$0")/lib.sh"
e2e_start
source "$(dirname "$0")/grid_drag.sh"
source "$(dirname "$0")/transfer.sh"

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
source_app="$QORN_TEST_BINARY_DIR/tests/support/qorn_drag_source"
[ -x "$source_app" ] || fail "no drag source at $source_app"
export QORN_PROBE_OUT="$E2E_DIR/probe.out"
mkdir -p "$E2E_DIR/files" "$E2E_DIR/work"
dropped="$E2E_DIR/files/dropped file.txt"
printf 'dropped\n' >"$dropped"
printf 'notes\n' >"$E2E_DIR/files/notes.txt"
printf '[Desktop Entry]\nType=Application\nName=Entry\nExec=%s --entry %%U\n' "$probe" >"$E2E_DIR/entry.desktop"
cat >"$GROUPS_HOME/tools.qrn" <<GROUP
[Group]
szDesc=Tools
nItem=4
0=Item0
1=Item1
2=Item2
3=Item3
[Item0]
szDesc=Plain
szFilespec=/bin/true
[Item1]
szDesc=Probe
szFilespec=$probe
szCmdArg="one two" three
szWorkDir=$E2E_DIR/work
[Item2]
szDesc=Entry
szFilespec=$E2E_DIR/entry.desktop
[Item3]
szDesc=Notes
szFilespec=$E2E_DIR/files/notes.txt
GROUP

open_group tools 480 20 4

# Highlighted pixels of the caption of cell $1 in the last shot.
caption_highlight() {
    convert "$E2E_DIR/w.png" -crop "${CELL}x16+$(($1 * CELL))+$((TOP + 34))" +repage txt:- 2>/dev/null |
        awk -v c="$HIGHLIGHT" 'NR > 1 && $3 == c { n++ } END { print n + 0 }'
}
highlighted() { use_group tools; shot; [ "$(caption_highlight "$1")" -gt 20 ]; }

# glide_to CELL: the pointer to the icon of the item in that cell, in steps
# from where it is.
glide_to() {
    local tx ty step
    use_group tools
    tx="$(cell_x "$1")" ty=$((Y + TOP + 18))
    for step in 1 2 3 4 5 6 7 8 9 10; do
        xdotool mousemove --sync $((PX + (tx - PX) * step / 10)) $((PY + (ty - PY) * step / 10))
    done
    xdotool mousemove --sync $((tx + 1)) $((ty + 1))
    PX=$((tx + 1)) PY=$((ty + 1))
}

# drop_file CELL [PAST]: drags the file from a drag source of its own onto
# the icon of the item in that cell and lets go once the item shows it
# would take the file. With PAST, the program item in that cell is passed
# on the way, and the drop is let go once its highlight has gone: the item
# of CELL must show none.
drop_file() {
    local cell="$1" past="${2:-}" src pid
    "$source_app" "$dropped" >"$E2E_DIR/source.out" 2>>"$E2E_DIR/source.log" &
    pid=$!
    E2E_PIDS+=("$pid")
    src="$(e2e_wait_window '^qorn drag source$')" || fail "no drag source window"
    xdotool windowmove --sync "$src" 20 400
    eval "$(xdotool getwindowgeometry --shell "$src")"
    PX=$((X + WIDTH / 2)) PY=$((Y + HEIGHT / 2))
    xdotool mousemove --sync "$PX" "$PY" mousedown 1
    PX=$((PX + 20)) PY=$((PY + 20))
    xdotool mousemove --sync "$PX" "$PY"
    if [ -n "$past" ]; then
        glide_to "$past"
        wait_until highlighted "$past" || fail "the item of cell $past is not highlighted under the files"
        glide_to "$cell"
        wait_until eval '! highlighted '"$past" || fail "the item of cell $past stayed highlighted"
        highlighted "$cell" && fail "the item of cell $cell is highlighted under the files"
    else
        glide_to "$cell"
        wait_until highlighted "$cell" || fail "the item of cell $cell is not highlighted under the files"
    fi
    xdotool mouseup 1
    wait_until grep -qx 'action=copy' "$E2E_DIR/source.out" || fail "the files were not taken as a copy"
    kill "$pid"
}

drop_file 1
wait_until test -s "$QORN_PROBE_OUT" || fail "the dropped file started nothing"
mapfile -t args <"$QORN_PROBE_OUT"
[ "${#args[@]}" -ge 4 ] && [ "${args[1]}" = "one two" ] && [ "${args[2]}" = three ] && [ "${args[3]}" = "$dropped" ] ||
    fail "the program item's program got: $(cat "$QORN_PROBE_OUT")"
grep -qx "cwd=$E2E_DIR/work" "$QORN_PROBE_OUT" || fail "working directory: $(grep cwd= "$QORN_PROBE_OUT")"
use_group tools
EXPECT=0 wait_for focused_cell || fail "the drop moved the focus"
wait_until eval '! highlighted 1' || fail "the item stayed highlighted after the drop"

rm -f "$QORN_PROBE_OUT"
drop_file 2
wait_until test -s "$QORN_PROBE_OUT" || fail "the file dropped on the entry item started nothing"
mapfile -t args <"$QORN_PROBE_OUT"
url="file://$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1]))' "$dropped")"
[ "${args[1]}" = "--entry" ] && [ "${args[2]}" = "$url" ] || fail "the entry's program got: $(cat "$QORN_PROBE_OUT")"

# On the document item: no start, a new item instead.
rm -f "$QORN_PROBE_OUT"
drop_file 3 1
use_group tools
wait_until eval '[ "$(shot; icon_pixels 4)" -gt 50 ]' || fail "the file dropped on the document item did not become an item"
[ -e "$QORN_PROBE_OUT" ] && fail "the document item started something: $(cat "$QORN_PROBE_OUT")"
e2e_pass
