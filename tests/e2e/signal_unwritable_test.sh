#!/usr/bin/env bash
# SIGTERM, SIGHUP and SIGINT end the program also when its group file cannot
# be written: a FIFO, a folder, /dev/zero, a read-only file with a change,
# a file in a folder that does not exist, a loop of symbolic links. No box
# holds the end up (one already shown does not either), the reason goes to
# stderr, and the file stays as it was.
source "$(dirname "$0")/lib.sh"
e2e_start
home="$XDG_DATA_HOME/quorlane"
mkdir -p "$home"

key() { xdotool key --clearmodifiers "$@"; }

wait_gone() {
    local i
    for i in $(seq 1 100); do
        [ "$(e2e_count_windows "$1")" = 0 ] && return 0
        sleep 0.05
    done
    return 1
}

# What a file is: its kind, and for a regular file its bytes; a FIFO is never
# opened here, which would wait for a writer.
describe() {
    if [ -L "$1" ]; then
        echo "link to $(readlink "$1")"
    elif [ -f "$1" ]; then
        echo "file $(stat -c %a "$1") $(md5sum <"$1")"
    elif [ -e "$1" ]; then
        stat -c %F "$1"
    else
        echo missing
    fi
}

# kind, the argument, the file it names, the window's title, the words of
# the reason on stderr
cases=(
    "fifo|pipe|$home/pipe.qrn|Pipe - Pipe|not a group file that can be written"
    "folder|dir|$home/dir.qrn|Dir - Dir|not a group file that can be written"
    "device|zero|$home/zero.qrn|Zero - Zero|not a group file that can be written"
    "read-only|ro|$home/ro.qrn|Ro - Kept|read-only"
    "no folder|$HOME/typo/deep/x.qrn|$HOME/typo/deep/x.qrn|X - X|its folder does not exist"
    "loop|loop|$home/loop.qrn|Loop - Loop|symbolic links lead round in a loop"
)
mkfifo "$home/pipe.qrn"
mkdir "$home/dir.qrn"
ln -s /dev/zero "$home/zero.qrn"
printf '[Group]\nszDesc=Kept\nnItem=1\n0=Item0\n[Item0]\nszDesc=Tool\nszFilespec=/bin/true\n' >"$home/ro.qrn"
chmod 0444 "$home/ro.qrn"
ln -s "$home/loop2.qrn" "$home/loop.qrn"
ln -s "$home/loop.qrn" "$home/loop2.qrn"

signals=(TERM HUP INT)
n=0
for row in "${cases[@]}"; do
    IFS='|' read -r kind arg file title reason <<<"$row"
    sig="${signals[$((n % 3))]}"
    n=$((n + 1))
    before="$(describe "$file")"
    : >"$E2E_DIR/qorn.log"
    e2e_qorn "$arg"
    win="$(e2e_wait_window "^$title\$")" || fail "$kind: no window '$title'"
    if [ "$kind" = read-only ]; then
        # Del, and OK to its question: the write of the change is refused,
        # and a box says so.
        e2e_focus "$win"
        key Delete
        box="$(e2e_wait_window '^Quorlane$')" || fail "$kind: Del asked nothing"
        xdotool windowactivate --sync "$box" 2>/dev/null || true
        key Return
        wait_gone '^Quorlane$' || fail "$kind: the question stayed"
    fi
    # A file that cannot keep a group says so at the open, and the one that
    # refused a change says so after it: the signal comes while that box is
    # up. A missing folder is told only when something is saved.
    if [ "$kind" != "no folder" ]; then
        e2e_wait_window '^Quorlane$' >/dev/null || fail "$kind: no box told that the group cannot be saved"
    fi
    kill -s "$sig" "$QORN_PID"
    e2e_wait_exit "$QORN_PID" || fail "$kind: SIG$sig did not end the program"
    [ "$E2E_RC" = 0 ] || fail "$kind: SIG$sig: exit code $E2E_RC"
    grep -q "^qorn: Unable to save the group .*$reason" "$E2E_DIR/qorn.log" ||
        fail "$kind: SIG$sig: no reason on stderr: $(cat "$E2E_DIR/qorn.log")"
    [ "$(describe "$file")" = "$before" ] || fail "$kind: the file changed: $before -> $(describe "$file")"
done
[ ! -e "$HOME/typo" ] || fail "folders were made for a group path: $(find "$HOME/typo")"
e2e_pass
