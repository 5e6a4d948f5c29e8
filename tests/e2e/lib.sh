# Shared by the end-to-end tests: each test gets its own X server with a
# window manager, its own session bus and its own home, so tests can run in
# parallel and never touch the user's files.
#
#   source lib.sh; e2e_start; ... ; e2e_pass
#
# QORN is the program under test (the first argument of the test).

set -euo pipefail

QORN="${1:?usage: $0 path/to/qorn}"
E2E_NAME="$(basename "$0" .sh)"
E2E_DIR="$(mktemp -d "${TMPDIR:-/tmp}/qorn-e2e-$E2E_NAME.XXXXXX")"
E2E_PIDS=()

e2e_cleanup() {
    local pid
    # A test that failed while it held a process stopped would otherwise
    # wait here for good: a stopped process keeps its TERM pending.
    for pid in "${E2E_PIDS[@]}"; do kill -CONT "$pid" 2>/dev/null || true; kill "$pid" 2>/dev/null || true; done
    [ -n "${DBUS_PID:-}" ] && kill "$DBUS_PID" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

fail() {
    echo "FAIL ($E2E_NAME): $*" >&2
    e2e_screenshot "failure" || true
    exit 1
}

# The test's own home and runtime directory.
e2e_home() {
    export HOME="$E2E_DIR/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    export XDG_RUNTIME_DIR="$E2E_DIR/run"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
}

# An X server of the test's own, on DISPLAY.
e2e_xvfb() {
    exec 5>"$E2E_DIR/display"
    # Without -noreset the server resets whenever its last client leaves,
    # and a client that connects meanwhile is turned away: the window
    # manager, started while a probe came and went, now and then was.
    Xvfb -displayfd 5 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$E2E_DIR/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local i
    for i in $(seq 1 100); do
        [ -s "$E2E_DIR/display" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -n1 "$E2E_DIR/display")"
    [ "$DISPLAY" != ":" ] || fail "Xvfb did not start"
}

# A session bus of the test's own.
e2e_bus() {
    local address
    address="$(dbus-daemon --session --fork --print-address=1 --print-pid=6 6>"$E2E_DIR/dbus.pid")"
    export DBUS_SESSION_BUS_ADDRESS="$address"
    DBUS_PID="$(cat "$E2E_DIR/dbus.pid")"
}

# e2e_start [mutter]: the window manager is openbox, or the one named.
e2e_start() {
    local name="${1:-openbox}"
    e2e_home
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
    export QT_QPA_PLATFORM=xcb
    e2e_xvfb
    e2e_bus

    # Without a window manager the tests would check what no desktop
    # does: nothing would stack, decorate or activate the windows.
    local i wm
    case "$name" in
    openbox) openbox --sm-disable >"$E2E_DIR/$name.log" 2>&1 & ;;
    # GNOME's window manager, as an X11 window manager of the test's X
    # server; it guards the focus against windows that ask for it late.
    mutter)
        command -v mutter >/dev/null || e2e_skip "mutter is not installed"
        mutter --x11 --replace --sm-disable >"$E2E_DIR/$name.log" 2>&1 &
        ;;
    *) fail "no window manager $name for the tests" ;;
    esac
    wm=$!
    E2E_PIDS+=("$wm")
    for i in $(seq 1 200); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
        kill -0 "$wm" 2>/dev/null || fail "$name ended: $(tail -3 "$E2E_DIR/$name.log")"
        sleep 0.05
    done
    fail "$name did not take the screen within the bound: $(tail -3 "$E2E_DIR/$name.log")"
}

# The private home of a test on a Wayland compositor, which has no X server
# for e2e_start, and no activation token or startup id of the caller's.
e2e_wayland_home() {
    e2e_home
    mkdir -p "$XDG_DATA_HOME/quorlane"
    unset DISPLAY WAYLAND_DISPLAY XDG_ACTIVATION_TOKEN DESKTOP_STARTUP_ID
    # Qt's Wayland plugin leaves allocations to the end of the process in
    # libraries it has unloaded by then, where no suppression can name them;
    # leaks are watched in the tests on X11.
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# Writes the group $1 with the one item "Probe", which starts the argument
# probe with the arguments $2; the probe reports to $QORN_PROBE_OUT, with
# the activation token and startup id it got.
e2e_probe_group() {
    PROBE="$QORN_TEST_BINARY_DIR/tests/support/qorn_argv_probe"
    export QORN_PROBE_OUT="$E2E_DIR/probe.txt" QORN_PROBE_ENV=XDG_ACTIVATION_TOKEN,DESKTOP_STARTUP_ID
    printf '[Group]\nnItem=1\n0=Item0\n[Item0]\nszDesc=Probe\nszFilespec=%s\nszCmdArg=%s\n' "$PROBE" "$2" \
        >"$XDG_DATA_HOME/quorlane/$1.qrn"
}

# A session bus of the test's own with the accessibility bus on it, for the
# tests on a Wayland compositor.
e2e_bus_with_accessibility() {
    e2e_bus
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_DIR/at-spi.log" 2>&1 &
    E2E_PIDS+=($!)
    export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

e2e_skip() {
    echo "SKIP ($E2E_NAME): $*" >&2
    exit 77
}

# sway as the Wayland compositor, nested in an X server of the test's own,
# whose keyboard and mouse (driven with xdotool) are sway's input devices
# and whose screen shows sway's output. Clients reach sway through
# WAYLAND_DISPLAY and SWAYSOCK. The test is skipped when sway cannot start.
e2e_sway() {
    command -v sway >/dev/null || e2e_skip "sway is not installed"
    compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null ||
        e2e_skip "Qt's Wayland platform plugin (qt6-wayland) is not installed"
    e2e_wayland_home
    unset SWAYSOCK
    e2e_xvfb
    # sway refuses to run as root; there it runs as nobody, in a runtime
    # directory of that user, and the clients reach its socket by its path.
    local run="$E2E_DIR/sway-run" as_user=() i socket="" ipc=""
    mkdir -p "$run"
    chmod 700 "$run"
    if [ "$(id -u)" = 0 ]; then
        command -v setpriv >/dev/null || e2e_skip "sway does not run as root, and setpriv is missing to run it as nobody"
        chmod o+x "$E2E_DIR"
        chown 65534:65534 "$run"
        as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    fi
    cat >"$E2E_DIR/sway.conf" <<'CONF'
xwayland disable
output * resolution 1024x768
# A window that asks with a valid token takes the focus, as on desktops
# whose compositor honours activation; sway's default only marks it urgent.
focus_on_window_activation smart
CONF
    chmod 644 "$E2E_DIR/sway.conf"
    env -i PATH="$PATH" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$run" WLR_BACKENDS=x11 WLR_RENDERER=pixman \
        "${as_user[@]}" sway -c "$E2E_DIR/sway.conf" >"$E2E_DIR/sway.log" 2>&1 &
    E2E_PIDS+=($!)
    for i in $(seq 1 200); do
        socket="$(find "$run" -maxdepth 1 -type s -name 'wayland-*' -print -quit)"
        ipc="$(find "$run" -maxdepth 1 -type s -name 'sway-ipc.*.sock' -print -quit)"
        [ -n "$socket" ] && [ -n "$ipc" ] && break
        sleep 0.05
    done
    [ -n "$socket" ] && [ -n "$ipc" ] || e2e_skip "sway did not start: $(grep -v DEBUG "$E2E_DIR/sway.log" | tail -3)"
    export WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc" QT_QPA_PLATFORM=wayland
    e2e_bus_with_accessibility
}

# One line for each window sway shows: its process id, whether it has the
# focus, its place and size ("x y width height", root coordinates of the X
# server sway is nested in), its title.
e2e_sway_windows() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("pid"):
        r, w = n["rect"], n["window_rect"]
        print(n["pid"], "focused=%s" % n.get("focused"), r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"],
              n.get("name"))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}

# Waits (bounded) until the window of process $1 has the focus.
e2e_sway_wait_focused() {
    local i
    for i in $(seq 1 200); do
        e2e_sway_windows | awk -v pid="$1" '$1 == pid && $2 == "focused=True" { found = 1 } END { exit !found }' &&
            return 0
        sleep 0.05
    done
    return 1
}

# Starts qorn with the given arguments in the background; sets QORN_PID.
e2e_qorn() {
    "$QORN" "$@" >>"$E2E_DIR/qorn.log" 2>&1 &
    QORN_PID=$!
    E2E_PIDS+=("$QORN_PID")
}

# Waits (bounded) for a visible window whose name matches the regex; prints
# its id.
e2e_wait_window() {
    local name="$1" i ids
    for i in $(seq 1 200); do
        ids="$(xdotool search --onlyvisible --name "$name" 2>/dev/null || true)"
        if [ -n "$ids" ]; then
            echo "$ids" | head -n1
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# Waits (bounded) until the window manager has taken window $1 on: it
# lists what the window allows. A window can be found by its name before
# that, and a key or an activation sent to it then may be lost.
e2e_wait_managed() {
    local i
    for i in $(seq 1 200); do
        xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q '^_NET_WM_ALLOWED_ACTIONS(ATOM) = ' && return 0
        sleep 0.05
    done
    return 1
}

e2e_count_windows() {
    xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l
}

# Waits (bounded) for a child process to end; sets E2E_RC to its exit code.
# (Not in a $(...) subshell: only this shell can wait for its children.)
e2e_wait_exit() {
    local pid="$1" i
    for i in $(seq 1 200); do
        if ! kill -0 "$pid" 2>/dev/null; then
            E2E_RC=0
            wait "$pid" || E2E_RC=$?
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# The program's visible windows: its top-level windows and each open menu,
# which is a window of its own.
e2e_program_windows() {
    { xdotool search --onlyvisible --classname qorn 2>/dev/null || true; } | wc -l
}

# Presses the keys (xdotool key arguments) and waits (bounded) until one
# more window of the program shows: the menu they open.
e2e_key_opens() {
    local before i
    before="$(e2e_program_windows)"
    xdotool key "$@"
    for i in $(seq 1 100); do
        [ "$(e2e_program_windows)" -gt "$before" ] && return 0
        sleep 0.05
    done
    return 1
}

# Activates the window, or at least gives it the focus where the window
# manager will not activate it.
e2e_focus() {
    xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
}

# File > Exit in the window by the keyboard; fails unless the program then
# ends with exit code 0.
e2e_exit_by_menu() {
    e2e_focus "$1"
    e2e_key_opens --clearmodifiers alt+f || fail "the File menu did not open"
    xdotool key x
    e2e_wait_exit "$QORN_PID" || fail "File > Exit did not end the program"
    [ "$E2E_RC" = 0 ] || fail "exit code $E2E_RC"
}

# Waits (bounded) until the program shows exactly $1 windows.
e2e_wait_program_windows() {
    local i
    for i in $(seq 1 100); do
        [ "$(e2e_program_windows)" = "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# Waits (bounded) until the window manager's state of window $1 matches the
# shell pattern $2 (*HIDDEN*: minimised), or with --not, until it does not.
e2e_wait_wm_state() {
    local i state want=0
    [ "$1" = --not ] && { want=1; shift; }
    for i in $(seq 1 100); do
        # A window that is gone has no state, and is not taken for restored.
        if state="$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)"; then
            # shellcheck disable=SC2254
            case "$state" in $2) [ "$want" = 0 ] && return 0 ;; *) [ "$want" = 1 ] && return 0 ;; esac
        fi
        sleep 0.05
    done
    return 1
}

# Minimises window $1 and waits (bounded) until the window manager shows it
# minimised. The request is repeated meanwhile: a window the manager has
# only just taken on can miss the first one.
e2e_minimize() {
    local i
    for i in $(seq 0 99); do
        [ $((i % 10)) = 0 ] && xdotool windowminimize "$1"
        case "$(xprop -id "$1" _NET_WM_STATE 2>/dev/null || true)" in *HIDDEN*) return 0 ;; esac
        sleep 0.05
    done
    return 1
}

e2e_screenshot() {
    local file="$E2E_DIR/$1.png"
    import -display "$DISPLAY" -window root "$file" 2>/dev/null && echo "screenshot: $file" >&2
}

e2e_pass() {
    echo "PASS ($E2E_NAME)"
}
