#!/usr/bin/env bash
# A group file that another program changes while its window is open: a
# window without changes of its own shows the file's new items and
# description, starts them, and keeps them at the close; a window with
# changes asks first, and No keeps its own version. Where the system gives
# no watch at all, the close still keeps what another program added.
source "$(dirname "$0")/lib.sh"
e2e_start

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
[ -x "$probe" ] || fail "no argv probe at $probe"
export QORN_PROBE_OUT="$E2E_DIR/probe.out"
grp="$XDG_DATA_HOME/quorlane/watch.qrn"
mkdir -p "$(dirname "$grp")"
cat >"$grp" <<INI
[Group]
szDesc=Before
nItem=1
0=Item0
[Item0]
szDesc=Notes
szFilespec=/bin/true
INI

e2e_qorn watch
win="$(e2e_wait_window '^Watch - Before$')" || fail "no group window"

# By hand, as an editor of the file would: the text changed in place, in
# one write. In two (an edit, then an append) a loaded machine let the
# window read the file between them, with its new item half written.
{
    sed 's/^szDesc=Before$/szDesc=After/; s/^nItem=1$/nItem=2\n1=Item1/' "$grp"
    cat <<INI
[Item1]
szDesc=Probe
szFilespec=$probe
szCmdArg=added by hand
INI
} >"$E2E_DIR/edited.qrn"
cat "$E2E_DIR/edited.qrn" >"$grp"
win="$(e2e_wait_window '^Watch - After$')" || fail "the window did not take the file's new description"
e2e_screenshot "reloaded"
e2e_focus "$win"
xdotool key --clearmodifiers End Return
for i in $(seq 1 200); do
    [ -s "$QORN_PROBE_OUT" ] && break
    sleep 0.05
done
[ "$(sed -n 2p "$QORN_PROBE_OUT" 2>/dev/null)" = added ] || fail "the added item did not start: $(cat "$QORN_PROBE_OUT" 2>/dev/null)"
e2e_exit_by_menu "$win"
grep -q '^nItem=2' "$grp" || fail "the close dropped the added item: $(cat "$grp")"
grep -qx "szFilespec=$probe" "$grp" || fail "the added item's section is gone: $(cat "$grp")"
grep -qx 'szDesc=After' "$grp" || fail "the description went back: $(cat "$grp")"

# Changes of the window's own (On Use > Minimize, and a deletion that the
# read-only file refuses, so that it stays unsaved), and then one by hand:
# the window asks, and No keeps what the window shows, with the other
# program's version beside it.
chmod 0444 "$grp"
e2e_qorn watch
win="$(e2e_wait_window '^Watch - After$')" || fail "no group window the second time"
e2e_focus "$win"
shown="$(e2e_program_windows)"
e2e_key_opens --clearmodifiers alt+o || fail "the Options menu did not open"
xdotool key u m
# The menus close once the choice is made, and the window takes it before
# it hears of the file's change.
e2e_wait_program_windows "$shown" || fail "choosing Minimize did not close the menus"
answer_box() {
    local box
    box="$(e2e_wait_window '^Quorlane$')" || fail "$1"
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key --clearmodifiers "$2"
    for i in $(seq 1 100); do
        [ "$(e2e_count_windows '^Quorlane$')" = 0 ] && return 0
        sleep 0.05
    done
    fail "the box stayed after $2"
}
xdotool key --clearmodifiers End Delete
answer_box "Del asked nothing" Return
answer_box "the refused write was not told" Return
chmod 0644 "$grp"
sed -i 's/^nItem=2$/nItem=3\n2=Item2/' "$grp"
printf '[Item2]\nszDesc=Third\nszFilespec=/bin/true\n' >>"$E2E_DIR/third"
cat "$grp" "$E2E_DIR/third" >"$E2E_DIR/other.qrn"
cat "$E2E_DIR/other.qrn" >"$grp"
answer_box "the window with changes did not ask" alt+n
e2e_exit_by_menu "$win"
grep -q '^nItem=1' "$grp" || fail "No did not keep the window's version: $(cat "$grp")"
cmp -s "$XDG_DATA_HOME/quorlane/watch~1.qrn" "$E2E_DIR/other.qrn" ||
    fail "the other program's version is not beside the file: $(cat "$XDG_DATA_HOME/quorlane/watch~1.qrn" 2>&1)"
grep -q '^nOnUse=2' "$XDG_CONFIG_HOME/Quorlane.ini" || fail "the window's own change was lost"
cp "$E2E_DIR/edited.qrn" "$grp"

# No inotify watches left: in a user namespace of its own the limit can be
# set to none, and the system refuses every watch, as on a desktop where
# other programs used them all up.
# Where user namespaces are off (some containers), the rest was still
# checked; this one case is left out, and the log says why.
if ! unshare -Ur sh -c 'echo 0 >/proc/sys/user/max_inotify_watches' 2>/dev/null; then
    echo "group_file_watch_test: no user namespace (unshare -Ur), so the close without inotify watches is not checked here" >&2
    e2e_pass
    exit 0
fi
: >"$E2E_DIR/qorn.log"
unshare -Ur sh -c 'echo 0 >/proc/sys/user/max_inotify_watches && exec "$0" "$@"' "$QORN" watch \
  >>"$E2E_DIR/qorn.log" 2>&1 &
QORN_PID=$!
E2E_PIDS+=("$QORN_PID")
win="$(e2e_wait_window '^Watch - After$')" || fail "no group window without inotify"
for i in $(seq 1 100); do
    grep -q 'inotify_add_watch.*failed' "$E2E_DIR/qorn.log" && break
    sleep 0.05
done
grep -q 'inotify_add_watch.*failed' "$E2E_DIR/qorn.log" || fail "the watch was not refused: $(cat "$E2E_DIR/qorn.log")"
sed -i 's/^nItem=2$/nItem=3\n2=Item2/' "$grp"
cat >>"$grp" <<INI
[Item2]
szDesc=Unwatched
szFilespec=/bin/true
INI
e2e_exit_by_menu "$win"
grep -q '^nItem=3' "$grp" || fail "the close without a watch dropped the added item: $(cat "$grp")"
grep -qx '2=Item2' "$grp" || fail "the added item lost its place: $(cat "$grp")"
grep -qx 'szDesc=Unwatched' "$grp" || fail "the added item's section is gone: $(cat "$grp")"
e2e_pass
