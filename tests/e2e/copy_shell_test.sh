#!/usr/bin/env bash
# The desktop menu by keys: Copy from Shell of two games from a fixture menu
# (qorn starts qorn-shell itself), then starting one of them, which runs with
# all the arguments and the directory of its desktop entry; then Copy to
# Shell of an item, whose new entry validates, lies in the Games category and
# starts the item's program with its arguments in its directory; and a
# stopped qorn-shell, which Copy from Shell reports instead of listing nothing.
source "$(dirname "$0")/lib.sh"
e2e_start

probe="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
[ -x "$probe" ] || fail "no argv probe at $probe"
work="$E2E_DIR/game dir"
mkdir -p "$work"
export QORN_PROBE_OUT="$E2E_DIR/probe.out"
export XDG_DATA_DIRS="$E2E_DIR/menu"
export XDG_CURRENT_DESKTOP=E2E
apps="$XDG_DATA_DIRS/applications"
mkdir -p "$apps"
cat >"$apps/alpha-game.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Alpha Game
Exec=$probe alpha
Categories=Game;
ENTRY
cat >"$apps/beta-game.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Beta Game
Exec=$probe --level 3 "two words" %f
Path=$work
Categories=Game;ArcadeGame;
ENTRY
cat >"$apps/editor.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Editor
Exec=$probe
Categories=Utility;
ENTRY

grp="$XDG_DATA_HOME/quorlane/games.qrn"
mkdir -p "$(dirname "$grp")"
cat >"$grp" <<GROUP
[Group]
szDesc=Games
nItem=1
0=Item0
[Item0]
szDesc=Probe
szFilespec=$probe
szCmdArg=--x 'two words' 100%
szWorkDir=$work
GROUP
e2e_qorn games
win="$(e2e_wait_window '^Games - Games$')" || fail "no window 'Games - Games'"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"

# File > New > Copy from Shell.
e2e_key_opens --clearmodifiers alt+f || fail "the File menu did not open"
e2e_key_opens n || fail "the New menu did not open"
xdotool key c
dialog="$(e2e_wait_window '^Copy Item from Shell$')" || fail "no Copy Item from Shell dialog"
# The groups came from qorn-shell, which qorn started: G picks Games.
xdotool key g
# The item list, its first entry, and the range to the last one.
xdotool key alt+i Home shift+End Return
for i in $(seq 1 100); do
    [ "$(e2e_count_windows '^Copy Item from Shell$')" = 0 ] && break
    sleep 0.05
done
[ "$(e2e_count_windows '^Copy Item from Shell$')" = 0 ] || fail "the dialog did not close"

# The last copied item has the focus: Enter starts Beta Game.
xdotool key Return
for i in $(seq 1 100); do [ -s "$QORN_PROBE_OUT" ] && break; sleep 0.05; done
[ -s "$QORN_PROBE_OUT" ] || fail "starting the copied item started nothing"
mapfile -t lines <"$QORN_PROBE_OUT"
[ "${lines[1]}" = "--level" ] && [ "${lines[2]}" = "3" ] && [ "${lines[3]}" = "two words" ] ||
    fail "arguments: ${lines[*]}"
[ "${#lines[@]}" = 5 ] || fail "more arguments than the entry has: ${lines[*]}"
grep -qx "cwd=$work" "$QORN_PROBE_OUT" || fail "working directory: $(grep cwd= "$QORN_PROBE_OUT")"

# File > Copy to Shell on the Probe item, two cells to the left, into Games.
rm -f "$QORN_PROBE_OUT"
xdotool key Left Left
e2e_key_opens --clearmodifiers alt+f || fail "the File menu did not open"
xdotool key c
e2e_wait_window '^Copy Item to Shell$' >/dev/null || fail "no Copy Item to Shell dialog"
xdotool key g Return
for i in $(seq 1 100); do
    [ "$(e2e_count_windows '^Copy Item to Shell$')" = 0 ] && break
    sleep 0.05
done
[ "$(e2e_count_windows '^Copy Item to Shell$')" = 0 ] || fail "the copy dialog did not close"
written=("$XDG_DATA_HOME"/applications/quorlane-*.desktop)
[ -f "${written[0]}" ] || fail "no desktop entry was written"
desktop-file-validate "${written[0]}" || fail "the entry does not validate"
grep -qx 'Categories=Game;' "${written[0]}" || fail "not in Games: $(cat "${written[0]}")"
gio launch "${written[0]}" || fail "the entry does not start"
for i in $(seq 1 100); do [ -s "$QORN_PROBE_OUT" ] && break; sleep 0.05; done
[ -s "$QORN_PROBE_OUT" ] || fail "the written entry started nothing"
mapfile -t lines <"$QORN_PROBE_OUT"
[ "${lines[1]}" = "--x" ] && [ "${lines[2]}" = "two words" ] && [ "${lines[3]}" = "100%" ] ||
    fail "entry arguments: ${lines[*]}"
grep -qx "cwd=$work" "$QORN_PROBE_OUT" || fail "entry directory: $(grep cwd= "$QORN_PROBE_OUT")"

# A stopped qorn-shell: Copy from Shell waits for it a bounded time and then
# says why its list is empty, instead of showing an empty list unexplained.
shell_pid="$(gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.GetConnectionUnixProcessID org.quorlane.Dde.shell | sed -n 's/.*uint32 \([0-9]*\).*/\1/p')"
[ -n "$shell_pid" ] || fail "no qorn-shell on the bus"
E2E_PIDS+=("$shell_pid")
kill -STOP "$shell_pid"
e2e_focus "$win"
e2e_key_opens --clearmodifiers alt+f || fail "the File menu did not open"
e2e_key_opens n || fail "the New menu did not open"
xdotool key c
box="$(e2e_wait_window '^Quorlane$')" || fail "a stopped qorn-shell was not reported"
xdotool windowactivate --sync "$box" 2>/dev/null || true
xdotool key Return
e2e_wait_window '^Copy Item from Shell$' >/dev/null || fail "no Copy Item from Shell dialog after the report"
xdotool key Escape
kill -CONT "$shell_pid"
for i in $(seq 1 100); do
    [ "$(e2e_count_windows '^Copy Item from Shell$')" = 0 ] && break
    sleep 0.05
done
[ "$(e2e_count_windows '^Copy Item from Shell$')" = 0 ] || fail "Escape did not close Copy Item from Shell"

xdotool key --clearmodifiers alt+F4
e2e_wait_exit "$QORN_PID" || fail "the group window did not close"
[ "$(grep -c '^szFilespec=.*\.desktop$' "$grp")" = 2 ] || fail "the group does not hold both games: $(cat "$grp")"
e2e_pass
