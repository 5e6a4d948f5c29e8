#!/usr/bin/env bash
# Items dragged out of a group window to another program that takes URL
# lists, as a file manager's folder does: a program item arrives as a
# desktop entry that passes desktop-file-validate and that `gio launch`
# starts with the item's arguments in its working directory; a document
# item arrives as the document itself, which stays where it is. The group
# keeps both items.
source "$(dirname "$0")/lib.sh"
e2e_start
source "$(dirname "$0")/grid_drag.sh"
source "$(dirname "$0")/transfer.sh"

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
target_app="$QORN_TEST_BINARY_DIR/tests/support/qorn_uri_drop_target"
[ -x "$target_app" ] || fail "no drop target at $target_app"
work="$E2E_DIR/work dir"
mkdir -p "$work" "$E2E_DIR/docs"
printf 'notes\n' >"$E2E_DIR/docs/notes.txt"
export QORN_PROBE_OUT="$E2E_DIR/probe.out" QORN_DROP_OUT="$E2E_DIR/drop.out"
cat >"$GROUPS_HOME/outgoing.qrn" <<GROUP
[Group]
szDesc=Outgoing
nItem=2
0=Item0
1=Item1
[Item0]
szDesc=Probe item
szFilespec=$probe
szCmdArg="one two" '\$HOME' three
szWorkDir=$work
[Item1]
szDesc=Notes
szFilespec=$E2E_DIR/docs/notes.txt
GROUP
before="$(positions "$GROUPS_HOME/outgoing.qrn")"

open_group outgoing 20 20 2
"$target_app" >>"$E2E_DIR/target.log" 2>&1 &
E2E_PIDS+=($!)
target="$(e2e_wait_window '^qorn drop target$')" || fail "no drop target window"
xdotool windowmove --sync "$target" 600 60
eval "$(xdotool getwindowgeometry --shell "$target")"
tx=$((X + WIDTH / 2)) ty=$((Y + HEIGHT / 2))
green() {
    import -display "$DISPLAY" -window root -crop "4x4+$((tx + 30))+$((ty + 30))" +repage "$E2E_DIR/g.png" 2>/dev/null
    convert "$E2E_DIR/g.png" txt:- 2>/dev/null | awk 'NR == 2 { found = $3 == "#00FF00" } END { exit !found }'
}

# drop_out CELL: the item dragged onto the drop target, let go once the
# target shows it would take it; the target's report is left in drop.out.
drop_out() {
    rm -f "$QORN_DROP_OUT"
    drag_out outgoing "$1"
    glide "$tx" "$ty"
    xdotool mousemove --sync $((tx + 2)) $((ty + 1))
    wait_until green || fail "the drop target does not take the item of cell $1"
    xdotool mouseup 1
    wait_until test -s "$QORN_DROP_OUT" || fail "the drop target got nothing for cell $1"
}

drop_out 0
grep -qx 'action=copy' "$QORN_DROP_OUT" || fail "the entry was not taken as a copy: $(cat "$QORN_DROP_OUT")"
[ "$(grep -c '^file://' "$QORN_DROP_OUT")" = 1 ] || fail "not one URL: $(cat "$QORN_DROP_OUT")"
entry="$(python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(urllib.parse.urlparse(sys.argv[1]).path))' \
    "$(grep '^file://' "$QORN_DROP_OUT")")"
case "$entry" in *.desktop) ;; *) fail "not a desktop entry: $entry" ;; esac
[ -f "$entry" ] || fail "the entry $entry is not there"
desktop-file-validate "$entry" >"$E2E_DIR/validate.out" 2>&1 || fail "the entry does not validate: $(cat "$E2E_DIR/validate.out") in $(cat "$entry")"
grep -qx 'Name=Probe item' "$entry" || fail "the entry's name: $(cat "$entry")"
gio launch "$entry" >>"$E2E_DIR/gio.log" 2>&1 || fail "gio launch failed: $(cat "$E2E_DIR/gio.log")"
wait_until test -s "$QORN_PROBE_OUT" || fail "gio launch of the entry started nothing"
mapfile -t args <"$QORN_PROBE_OUT"
[ "${args[1]}" = "one two" ] && [ "${args[2]}" = '$HOME' ] && [ "${args[3]}" = "three" ] ||
    fail "the entry's program got: $(cat "$QORN_PROBE_OUT")"
grep -qx "cwd=$work" "$QORN_PROBE_OUT" || fail "the entry's working directory: $(grep cwd= "$QORN_PROBE_OUT")"

drop_out 1
grep -qx 'action=copy' "$QORN_DROP_OUT" || fail "the document was not taken as a copy: $(cat "$QORN_DROP_OUT")"
grep -qx "file://$E2E_DIR/docs/notes.txt" "$QORN_DROP_OUT" || fail "not the document itself: $(cat "$QORN_DROP_OUT")"
[ -f "$E2E_DIR/docs/notes.txt" ] || fail "the document left its place"

# A copy for another program leaves the group as it was.
use_group outgoing
EXPECT=1 wait_for focused_cell || fail "the document item did not come back to its place"
[ "$(positions "$GROUPS_HOME/outgoing.qrn")" = "$before" ] || fail "the group changed: $(cat "$GROUPS_HOME/outgoing.qrn")"
e2e_pass
