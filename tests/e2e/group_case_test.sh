#!/usr/bin/env bash
# A group name names one group file and one window whatever case it is
# typed in: an existing file found without regard to case is used, a new one
# is named in lower case, and every spelling hands over to the open window.
source "$(dirname "$0")/lib.sh"
e2e_start

home="$XDG_DATA_HOME/quorlane"
mkdir -p "$home"
printf '[Group]\nszDesc=Mixed case file\n' >"$home/GaMeS.qrn"

e2e_qorn games
first=$QORN_PID
e2e_wait_window '^Games - Mixed case file$' >/dev/null || fail "games did not open GaMeS.qrn"
for spelling in GAMES Games gAmEs; do
    "$QORN" "$spelling" >>"$E2E_DIR/qorn.log" 2>&1 &
    e2e_wait_exit $! || fail "the start as $spelling did not end"; rc=$E2E_RC
    [ "$rc" = 0 ] || fail "the start as $spelling exited with $rc"
done
[ "$(e2e_count_windows '^Games - ')" = 1 ] || fail "more than one Games window"
kill -s TERM "$first"
e2e_wait_exit "$first" || fail "the Games window did not close"
grep -q '^nItem=0' "$home/GaMeS.qrn" || fail "the group was not saved to GaMeS.qrn"
[ "$(ls "$home" | grep -ci '^games\.qrn$')" = 1 ] || fail "another Games file: $(ls "$home")"

# A new group takes the lower-case file, whichever spelling came first.
e2e_qorn Tools
tools=$QORN_PID
e2e_wait_window '^Tools - Tools$' >/dev/null || fail "no Tools window"
"$QORN" tools >>"$E2E_DIR/qorn.log" 2>&1 &
e2e_wait_exit $! || fail "qorn tools did not hand over"
[ "$(e2e_count_windows '^Tools - ')" = 1 ] || fail "two Tools windows"
kill -s TERM "$tools"
e2e_wait_exit "$tools" || fail "the Tools window did not close"
[ -f "$home/tools.qrn" ] || fail "no tools.qrn: $(ls "$home")"
[ ! -e "$home/Tools.qrn" ] || fail "Tools.qrn beside tools.qrn"
e2e_pass
