#!/usr/bin/env bash
# Another program changes the group file while the window holds a change of
# its own that it could not write yet (the file was read-only). The window
# keeps its version in a copy beside the file and asks; neither Yes, nor
# No, nor a SIGTERM while the question is up (the end of the session) loses
# either version, and the copy opens as a group of its own. After the
# SIGTERM the next open says where the window's version went.
source "$(dirname "$0")/lib.sh"
e2e_start
home="$XDG_DATA_HOME/quorlane"
grp="$home/both.qrn"
copy="$home/both~1.qrn"
mkdir -p "$home"

key() { xdotool key --clearmodifiers "$@"; }

wait_gone() {
    local i
    for i in $(seq 1 100); do
        [ "$(e2e_count_windows '^Quorlane$')" = 0 ] && return 0
        sleep 0.05
    done
    return 1
}

# Waits for the box, gives it the focus and presses the keys.
answer() {
    local box
    box="$(e2e_wait_window '^Quorlane$')" || fail "$1"
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    shift
    key "$@"
    wait_gone || fail "the box stayed"
}

# The other program's version: a third item.
printf '[Group]\nszDesc=Both\nnItem=3\n0=Item0\n1=Item1\n2=Item2\n[Item0]\nszDesc=One\nszFilespec=/bin/true\n[Item1]\nszDesc=Two\nszFilespec=/bin/true\n[Item2]\nszDesc=Other\nszFilespec=/bin/true\n' \
    >"$E2E_DIR/other.qrn"

# The window deletes its first item; the read-only file refuses the write,
# and a box says so. Then the other program puts its version in place.
open_with_unsaved_change() {
    rm -f "$copy"
    printf '[Group]\nszDesc=Both\nnItem=2\n0=Item0\n1=Item1\n[Item0]\nszDesc=One\nszFilespec=/bin/true\n[Item1]\nszDesc=Two\nszFilespec=/bin/true\n' \
        >"$grp"
    chmod 0444 "$grp"
    : >"$E2E_DIR/qorn.log"
    e2e_qorn both
    win="$(e2e_wait_window '^Both - Both$')" || fail "no group window"
    e2e_focus "$win"
    key Home Delete
    answer "Del asked nothing" Return
    answer "the refused write was not told" Return
    cp "$E2E_DIR/other.qrn" "$grp.new"
    mv -f "$grp.new" "$grp"
    e2e_wait_window '^Quorlane$' >/dev/null || fail "the window with a change of its own did not ask"
}

# Yes: the window shows the other program's version; its own is in the copy.
open_with_unsaved_change
answer "no question" alt+y
cmp -s "$grp" "$E2E_DIR/other.qrn" || fail "Yes: the file is not the other program's: $(cat "$grp")"
grep -q '^nItem=1$' "$copy" || fail "Yes: the copy does not hold the window's version: $(cat "$copy" 2>&1)"
grep -qx 'szDesc=Two' "$copy" || fail "Yes: the copy lost the window's item"
e2e_exit_by_menu "$win"
grep -q '^nItem=3$' "$grp" || fail "Yes: the close wrote the window's version over the file"

# The copy opens as a group of its own, by its path.
e2e_qorn "$copy"
copywin="$(e2e_wait_window '^Both~1 - Both$')" || fail "the copy does not open as a group"
e2e_exit_by_menu "$copywin"

# No: the file takes the window's version; the other program's is in the copy.
open_with_unsaved_change
answer "no question" alt+n
for i in $(seq 1 100); do grep -q '^nItem=1$' "$grp" && break; sleep 0.05; done
grep -q '^nItem=1$' "$grp" || fail "No: the file does not hold the window's version: $(cat "$grp")"
cmp -s "$copy" "$E2E_DIR/other.qrn" || fail "No: the copy is not the other program's version: $(cat "$copy" 2>&1)"
e2e_exit_by_menu "$win"

# The end of the session while the question is up.
open_with_unsaved_change
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "SIGTERM did not end the program while it asked"
[ "$E2E_RC" = 0 ] || fail "SIGTERM: exit code $E2E_RC"
cmp -s "$grp" "$E2E_DIR/other.qrn" || fail "SIGTERM: the file is not the other program's: $(cat "$grp")"
grep -q '^nItem=1$' "$copy" || fail "SIGTERM: the copy does not hold the window's version: $(cat "$copy" 2>&1)"
grep -qF "kept beside it in $copy" "$E2E_DIR/qorn.log" || fail "SIGTERM: stderr does not say where: $(cat "$E2E_DIR/qorn.log")"
e2e_qorn both
win="$(e2e_wait_window '^Both - Both$')" || fail "no group window after the session's end"
answer "the next open did not say where the window's version went" Return
e2e_exit_by_menu "$win"
grep -q 'szKeptCopy' "$XDG_CONFIG_HOME/Quorlane.ini" && fail "the word for the next open was not forgotten"
e2e_pass
