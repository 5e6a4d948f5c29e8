#!/usr/bin/env bash
# The build installed into a prefix of its own (with a space in its path),
# never the one it was configured for: no installed text names the
# configured prefix or the build tree; the installed desktop entry starts
# the installed qorn on a group file; Copy from Shell gets the menu from
# the installed qorn-shell, which the session bus starts from the prefix's
# activation file; F1 opens the installed help; the installed type of
# group files names them and opens them with qorn.
source "$(dirname "$0")/lib.sh"

# The desktop entry's qorn is no child of this shell.
wait_gone() {
    local i
    for i in $(seq 1 200); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.05
    done
    return 1
}

prefix="$E2E_DIR/pre fix"
"${QORN_CMAKE:-cmake}" --install "$QORN_TEST_BINARY_DIR" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
    fail "the install failed: $(tail -5 "$E2E_DIR/install.log")"
[ -x "$prefix/bin/qorn" ] && [ -x "$prefix/bin/qorn-shell" ] || fail "no programs in $prefix/bin"

# No installed text names one of the installed files where the configured
# prefix would have put them, nor anything in the build tree.
for stale in "$QORN_CONFIGURED_PREFIX/bin/qorn" "$QORN_CONFIGURED_PREFIX/share/quorlane" \
    "$QORN_CONFIGURED_PREFIX/lib/" "$QORN_TEST_BINARY_DIR"; do
    named="$(grep -rIl --fixed-strings "$stale" "$prefix" || true)"
    [ -z "$named" ] || fail "installed files name $stale: $named"
done

e2e_start
# The session bus reads its activation files from the data folders it
# starts with, so a bus of the test's own starts again with the prefix's
# and a fixture menu of two games (the window manager keeps the usual
# ones, where its theme is).
kill "$DBUS_PID"
export XDG_DATA_DIRS="$prefix/share:$E2E_DIR/menu"
export XDG_CURRENT_DESKTOP=E2E
mkdir -p "$E2E_DIR/menu/applications"
for game in Alpha Beta; do
    printf '[Desktop Entry]\nType=Application\nName=%s Game\nExec=true\nCategories=Game;\n' "$game" \
        >"$E2E_DIR/menu/applications/${game,,}-game.desktop"
done
e2e_bus

# A mark in the installed help, to tell it from the source tree's.
sed -i 's/"title": "Quorlane Help"/"title": "Installed Quorlane Help"/' "$prefix/share/quorlane/help/qorn/topics.json"
grep -q 'Installed Quorlane Help' "$prefix/share/quorlane/help/qorn/topics.json" || fail "no help title to mark"

grp="$E2E_DIR/games.qrn"
printf '[Group]\nszDesc=Games\nnItem=0\n' >"$grp"
gio launch "$prefix/share/applications/qorn.desktop" "$grp" || fail "the installed desktop entry does not start"
win="$(e2e_wait_window '^Games - ')" || fail "the desktop entry opened no window for $grp"
e2e_wait_managed "$win" || fail "the window manager did not take the group window on"
QORN_PID="$(xdotool getwindowpid "$win")"
E2E_PIDS+=("$QORN_PID")
[ "$(readlink "/proc/$QORN_PID/exe")" = "$prefix/bin/qorn" ] ||
    fail "the desktop entry started $(readlink "/proc/$QORN_PID/exe"), not the installed qorn"

e2e_focus "$win"
xdotool key F1
help="$(e2e_wait_window 'Installed Quorlane Help')" || fail "F1 did not open the installed help"
xdotool windowclose "$help"

# File > New > Copy from Shell, G for Games, and both its items.
e2e_focus "$win"
e2e_key_opens --clearmodifiers alt+f || fail "the File menu did not open"
e2e_key_opens n || fail "the New menu did not open"
xdotool key c
e2e_wait_window '^Copy Item from Shell$' >/dev/null || fail "no Copy Item from Shell dialog"
xdotool key g alt+i Home shift+End Return
for i in $(seq 1 100); do
    [ "$(e2e_count_windows '^Copy Item from Shell$')" = 0 ] && break
    sleep 0.05
done
[ "$(e2e_count_windows '^Copy Item from Shell$')" = 0 ] || fail "the dialog did not close"

shell_pid="$(gdbus call --session -d org.freedesktop.DBus -o /org/freedesktop/DBus \
    -m org.freedesktop.DBus.GetConnectionUnixProcessID org.quorlane.Dde.shell | sed -n 's/.*uint32 \([0-9]*\).*/\1/p')"
[ -n "$shell_pid" ] || fail "no qorn-shell on the bus"
E2E_PIDS+=("$shell_pid")
[ "$(readlink "/proc/$shell_pid/exe")" = "$prefix/bin/qorn-shell" ] ||
    fail "the menu came from $(readlink "/proc/$shell_pid/exe"), not the installed qorn-shell"
# The bus tells the services it starts which bus asked for them.
tr '\0' '\n' <"/proc/$shell_pid/environ" | grep -qx 'DBUS_STARTER_BUS_TYPE=session' ||
    fail "qorn-shell was not started by the bus"

e2e_focus "$win"
xdotool key --clearmodifiers alt+F4
wait_gone "$QORN_PID" || fail "the group window did not close"
[ "$(grep -c '^szFilespec=.*-game\.desktop$' "$grp")" = 2 ] || fail "Copy from Shell copied nothing: $(cat "$grp")"

# The file manager's view: a group file is a group by its name, or by its
# [Group] section when its name says nothing, and opens with qorn.
content_type() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
cp "$grp" "$E2E_DIR/unnamed"
for file in "$grp" "$E2E_DIR/unnamed"; do
    [ "$(content_type "$file")" = application/x-quorlane-group ] || fail "$file is $(content_type "$file")"
done
# gio lists it as the default, as a registered one, or both, by what its
# caches held when asked. Its answer is read whole first: grep -q ending
# the pipe early kills gio, which pipefail takes for a failure.
handlers="$(gio mime application/x-quorlane-group 2>&1)" || true
grep -qE '(^[[:space:]]*|: )qorn\.desktop$' <<<"$handlers" || fail "qorn is no application for groups: $handlers"
e2e_pass
