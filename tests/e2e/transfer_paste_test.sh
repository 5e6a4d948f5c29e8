#!/usr/bin/env bash
# Copy and paste between real group windows with the real keyboard: Ctrl+C
# in one group and Ctrl+V in another adds the item there with every field
# and leaves it here; Ctrl+X and Edit > Paste move it, and the group it was
# cut from loses it only then, both files at once; a cut pasted once is
# gone from the clipboard; files a file manager copied are pasted as items.
source "$(dirname "$0")/lib.sh"
e2e_start
source "$(dirname "$0")/grid_drag.sh"
source "$(dirname "$0")/transfer.sh"

source_app="$QORN_TEST_BINARY_DIR/tests/support/qorn_drag_source"
mkdir -p "$E2E_DIR/work" "$E2E_DIR/files"
printf '#!/bin/sh\nexit 0\n' >"$E2E_DIR/files/tool"
chmod +x "$E2E_DIR/files/tool"
full_item() {
    printf '[%s]\nszDesc=Full item\nszFilespec=/bin/echo\nszCmdArg=-n "a b"\nszWorkDir=%s\n' "$1" "$E2E_DIR/work"
    printf 'bRunMinimized=1\nszIconModule=%s\nnIconIndex=2\n' "$QORN"
}
{
    printf '[Group]\nszDesc=Left\nnItem=2\n0=Item0\n1=Item1\n'
    full_item Item0
    printf '[Item1]\nszDesc=Other\nszFilespec=/bin/true\n'
} >"$GROUPS_HOME/left.qrn"
printf '[Group]\nszDesc=Right\nnItem=1\n0=Item0\n[Item0]\nszDesc=Home\nszFilespec=/bin/true\n' >"$GROUPS_HOME/right.qrn"
expected="$(full_item Item0 | tail -n +2 | sort)"

open_group left 20 20 2
open_group right 480 20 1
count() { positions "$GROUPS_HOME/$1.qrn" | wc -l; }

e2e_focus "$left_WIN"
xdotool key --clearmodifiers ctrl+c
e2e_focus "$right_WIN"
xdotool key --clearmodifiers ctrl+v
wait_until holds right 2 || fail "the paste added nothing: $(cat "$GROUPS_HOME/right.qrn")"
[ "$(item_fields "$GROUPS_HOME/right.qrn" 1)" = "$expected" ] || fail "the pasted item: $(item_fields "$GROUPS_HOME/right.qrn" 1)"
[ "$(count left)" = 2 ] || fail "the copy left its group"

# Cut: nothing leaves until the paste.
e2e_focus "$left_WIN"
xdotool key --clearmodifiers Right ctrl+x
use_group left
EXPECT=1 wait_for focused_cell || fail "Right did not select the second item"
[ "$(count left)" = 2 ] || fail "the cut removed the item before a paste"
e2e_focus "$right_WIN"
e2e_key_opens --clearmodifiers alt+e || fail "the Edit menu did not open"
xdotool key p
wait_until holds right 3 || fail "Edit > Paste added nothing"
wait_until holds left 1 || fail "the cut item stayed in its group: $(cat "$GROUPS_HOME/left.qrn")"
[ "$(item_fields "$GROUPS_HOME/right.qrn" 2 | grep szDesc)" = "szDesc=Other" ] || fail "the cut item is not last"

# The cut is used up: Paste is greyed, so Ctrl+V adds nothing; what a file
# manager copied then is pasted after it, as an item, as its drop adds it.
e2e_focus "$right_WIN"
xdotool key --clearmodifiers ctrl+v
"$source_app" --clipboard "$E2E_DIR/files/tool" >"$E2E_DIR/clip.out" 2>>"$E2E_DIR/clip.log" &
E2E_PIDS+=($!)
wait_until grep -qx copied "$E2E_DIR/clip.out" || fail "the file manager did not copy"
e2e_focus "$right_WIN"
xdotool key --clearmodifiers ctrl+v
use_group right
wait_until eval '[ "$(shot; icon_pixels 3)" -gt 50 ]' || fail "the copied file was not pasted as an item"
[ "$(icon_pixels 4)" = 0 ] || fail "a used-up cut was pasted again"
QORN_PID="$right_PID"
e2e_exit_by_menu "$right_WIN"
[ "$(count right)" = 4 ] || fail "the pasted file is not in the group: $(cat "$GROUPS_HOME/right.qrn")"
item_fields "$GROUPS_HOME/right.qrn" 3 | grep -qx "szFilespec=$E2E_DIR/files/tool" || fail "the pasted file's item"
e2e_pass
