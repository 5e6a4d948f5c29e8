#!/usr/bin/env bash
# One group file is one window whatever name it is opened by, and two files
# are two windows even when they share a group name: a start through a
# link, through another path to the file, or through a link to a group not
# made yet hands over to the window that shows that file, and only to it.
source "$(dirname "$0")/lib.sh"
e2e_start

home="$XDG_DATA_HOME/quorlane"
other="$E2E_DIR/elsewhere"
mkdir -p "$home" "$other"
printf '[Group]\nszDesc=Home games\n' >"$home/games.qrn"
printf '[Group]\nszDesc=Other games\n' >"$other/games.qrn"
ln -s games.qrn "$home/alias.qrn"
ln -s "$home/games.qrn" "$other/linked.qrn"

e2e_qorn games
home_pid=$QORN_PID
home_win="$(e2e_wait_window '^Games - Home games$')" || fail "no window for the home's games.qrn"
# Another file of the same group name is another group.
e2e_qorn "$other/games.qrn"
other_pid=$QORN_PID
other_win="$(e2e_wait_window '^Games - Other games$')" ||
    fail "qorn $other/games.qrn opened no window of its own beside the home's Games"
kill -0 "$home_pid" || fail "the home's Games ended"

# Each start below names one of the two files: it must end without a window
# of its own and bring back exactly that file's window.
while read -r argument file; do
    e2e_minimize "$home_win" || fail "the window manager did not minimise the home's Games"
    e2e_minimize "$other_win" || fail "the window manager did not minimise the other Games"
    "$QORN" "$argument" >>"$E2E_DIR/qorn.log" 2>&1 &
    start=$!
    E2E_PIDS+=("$start")
    e2e_wait_exit "$start" || fail "qorn $argument opened a window of its own"
    [ "$E2E_RC" = 0 ] || fail "qorn $argument exited with $E2E_RC"
    if [ "$file" = home ]; then shown=$home_win hidden=$other_win; else shown=$other_win hidden=$home_win; fi
    e2e_wait_wm_state --not "$shown" '*HIDDEN*' || fail "qorn $argument did not bring back the window of the $file file"
    case "$(xprop -id "$hidden" _NET_WM_STATE 2>/dev/null || true)" in
    *HIDDEN*) ;;
    *) fail "qorn $argument brought back the window of the other file" ;;
    esac
done <<EOF
alias home
$other/linked home
$home/../quorlane/./games.qrn home
GAMES home
$other/games other
$other/../elsewhere/games.qrn other
EOF
kill -0 "$home_pid" || fail "the home's Games ended"
kill -0 "$other_pid" || fail "the other Games ended"

# A link to a group not made yet: starts through the link and through the
# file's own name at the same moment end with one window, whose save
# creates the file where the link points and leaves the link a link.
ln -s fresh.qrn "$home/new.qrn"
pids=()
for i in 1 2 3; do
    "$QORN" new >>"$E2E_DIR/qorn.log" 2>&1 &
    pids+=($!)
    "$QORN" fresh >>"$E2E_DIR/qorn.log" 2>&1 &
    pids+=($!)
done
E2E_PIDS+=("${pids[@]}")
e2e_wait_window '^(New|Fresh) - (New|Fresh)$' >/dev/null || fail "no window for the new group"
for i in $(seq 1 200); do
    running=()
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && running+=("$pid"); done
    [ "${#running[@]}" -le 1 ] && break
    sleep 0.05
done
[ "${#running[@]}" = 1 ] || fail "${#running[@]} instances of the new group still running"
[ "$(e2e_count_windows '^(New|Fresh) - ')" = 1 ] || fail "not one window for the new group"
kill -s TERM "${running[0]}"
e2e_wait_exit "${running[0]}" || fail "the new group's window did not close"
[ -L "$home/new.qrn" ] || fail "the save replaced the link new.qrn with a file"
grep -q '^nItem=0' "$home/fresh.qrn" || fail "the new group was not saved where the link points"
e2e_pass
