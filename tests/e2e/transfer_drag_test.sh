#!/usr/bin/env bash
# Items dragged between real group windows with the real mouse: a plain
# drag moves the item into the cell under the pointer of the other window,
# with every field, and both group files say so at once; with Ctrl held it
# is a copy; a target guarded for Creation asks, and cancelled changes
# nothing; a source guarded for Deletion asks once the target has taken
# the item, and refused keeps it in both.
source "$(dirname "$0")/lib.sh"
e2e_start
source "$(dirname "$0")/grid_drag.sh"
source "$(dirname "$0")/transfer.sh"

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
mkdir -p "$E2E_DIR/work"
full_item() {
    printf '[%s]\nszDesc=Full item\nszFilespec=%s\nszCmdArg="one two" three\nszWorkDir=%s\n' "$1" "$probe" "$E2E_DIR/work"
    printf 'bRunMinimized=1\nszIconModule=%s\nnIconIndex=3\n' "$QORN"
}
{
    printf '[Group]\nszDesc=Source\nnItem=3\n0=Item0\n1=Item1\n2=Item2\n'
    full_item Item0
    printf '[Item1]\nszDesc=Second\nszFilespec=/bin/true\n[Item2]\nszDesc=Third\nszFilespec=/bin/true\n'
} >"$GROUPS_HOME/source.qrn"
printf '[Group]\nszDesc=Target\nnItem=1\n0=Item0\n[Item0]\nszDesc=Home\nszFilespec=/bin/true\n' \
    >"$GROUPS_HOME/target.qrn"
printf '[Group]\nszDesc=Guarded\nuAuthority=1\nnItem=1\n0=Item0\n[Item0]\nszDesc=Kept\nszFilespec=/bin/true\n' \
    >"$GROUPS_HOME/guarded.qrn"
printf '[Group]\nszDesc=Locked\nuAuthority=4\nnItem=1\n0=Item5\n[Item5]\nszDesc=Stays\nszFilespec=/bin/true\n' \
    >"$GROUPS_HOME/locked.qrn"
expected="$(full_item Item0 | tail -n +2 | sort)"

open_group source 20 20 3
open_group target 480 20 1
open_group guarded 20 400 1
open_group locked 480 400 1

# A plain drag onto the target's first cell: the item goes there, ahead of
# Home, and leaves the source.
drag_item source 0 target 0
moved() { [ "$(positions "$GROUPS_HOME/target.qrn" | wc -l)" = 2 ] && [ "$(positions "$GROUPS_HOME/source.qrn" | wc -l)" = 2 ]; }
wait_until moved || fail "no move: target $(positions "$GROUPS_HOME/target.qrn" | tr '\n' ' '), source $(positions "$GROUPS_HOME/source.qrn" | tr '\n' ' ')"
[ "$(item_fields "$GROUPS_HOME/target.qrn" 0)" = "$expected" ] ||
    fail "the moved item's fields: $(item_fields "$GROUPS_HOME/target.qrn" 0)"
[ "$(item_fields "$GROUPS_HOME/target.qrn" 1 | grep szDesc)" = "szDesc=Home" ] || fail "Home is not second"
for p in 0 1; do
    item_fields "$GROUPS_HOME/source.qrn" "$p" | grep -qx 'szDesc=Full item' && fail "the source still lists the item"
done
use_group target
EXPECT=0 wait_for focused_cell || fail "the moved item does not have the target's focus"
e2e_screenshot "after-move"

# With Ctrl held, a copy: back into the source's second cell, and the
# target keeps its item.
drag_item target 0 source 1 ctrl
copied() { [ "$(positions "$GROUPS_HOME/source.qrn" | wc -l)" = 3 ]; }
wait_until copied || fail "no copy: source $(positions "$GROUPS_HOME/source.qrn" | tr '\n' ' ')"
[ "$(item_fields "$GROUPS_HOME/source.qrn" 1)" = "$expected" ] ||
    fail "the copy's fields: $(item_fields "$GROUPS_HOME/source.qrn" 1)"
[ "$(positions "$GROUPS_HOME/target.qrn" | wc -l)" = 2 ] || fail "the copy left the target"
[ "$(item_fields "$GROUPS_HOME/target.qrn" 0)" = "$expected" ] || fail "the target's item changed with the copy"

# Into the guarded group: its Creation password is asked; cancelled,
# neither file changes and the source keeps the item.
before_source="$(md5sum <"$GROUPS_HOME/source.qrn")"
before_guarded="$(md5sum <"$GROUPS_HOME/guarded.qrn")"
drag_item source 2 guarded 1
box="$(e2e_wait_window '^Authenticate$')" || fail "the guarded group asked for no password"
e2e_focus "$box"
xdotool key Escape
wait_until no_window Authenticate || fail "the password box stayed"
use_group source
EXPECT=2 wait_for focused_cell || fail "the item did not come back to its place in the source"
[ "$(md5sum <"$GROUPS_HOME/guarded.qrn")" = "$before_guarded" ] || fail "the guarded group changed: $(cat "$GROUPS_HOME/guarded.qrn")"
[ "$(md5sum <"$GROUPS_HOME/source.qrn")" = "$before_source" ] || fail "the source changed: $(cat "$GROUPS_HOME/source.qrn")"

# Out of a group guarded for Deletion: the target takes it, then the
# source asks; refused, the item is in both.
drag_item locked 0 target 2
box="$(e2e_wait_window '^Authenticate$')" || fail "the source asked for no Deletion password"
taken() { [ "$(positions "$GROUPS_HOME/target.qrn" | wc -l)" = 3 ]; }
wait_until taken || fail "the target did not take the item before the source asked"
e2e_focus "$box"
xdotool key Escape
wait_until no_window Authenticate || fail "the password box stayed"
[ "$(positions "$GROUPS_HOME/locked.qrn")" = "Item5" ] || fail "the refused move left the source: $(cat "$GROUPS_HOME/locked.qrn")"
[ "$(item_fields "$GROUPS_HOME/target.qrn" 2 | grep szDesc)" = "szDesc=Stays" ] || fail "the target lost the item"
e2e_pass
