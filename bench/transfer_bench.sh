#!/usr/bin/env bash
# An item dragged from one group window to another, from the release of the
# button until the item is painted in the other window: from the source's
# drag returning at the release ("released", printed by qorn) and from the
# shell's stamp just before xdotool lets go, to the target's first frame
# that shows the item ("painted", QORN_REPORT_PAINT_OF). Both ends are the
# wall clock in microseconds, as bash's EPOCHREALTIME reads it. The item
# travels there and back each run. Runs in an X server, window manager and
# session bus of its own, as the end-to-end tests do. Run by hand, best on
# a build without the sanitizers:
#   bash bench/transfer_bench.sh path/to/qorn [runs]
TOP="$(cd "$(dirname "$0")/.." && pwd)"
RUNS="${2:-11}"
set -- "$(realpath "${1:?usage: $0 path/to/qorn [runs]}")"
source "$TOP/tests/e2e/lib.sh"
e2e_start
source "$TOP/tests/e2e/grid_drag.sh"
source "$TOP/tests/e2e/transfer.sh"
export QORN_TEST_BINARY_DIR="${QORN_TEST_BINARY_DIR:-$(dirname "$QORN")}"
export QORN_REPORT_PAINT_OF=Traveller

printf '[Group]\nszDesc=West\nnItem=2\n0=Item0\n1=Item1\n[Item0]\nszDesc=Traveller\nszFilespec=/bin/true\n[Item1]\nszDesc=Stays\nszFilespec=/bin/true\n' \
    >"$GROUPS_HOME/west.qrn"
printf '[Group]\nszDesc=East\nnItem=1\n0=Item0\n[Item0]\nszDesc=Home\nszFilespec=/bin/true\n' >"$GROUPS_HOME/east.qrn"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The nth line of the log that starts with $2, its number.
stamp() {
    local i line
    for i in $(seq 1 400); do
        line="$(grep "^$2 " "$1" | sed -n "${3}p")"
        [ -n "$line" ] && { echo "${line#* }"; return 0; }
        sleep 0.01
    done
    fail "no line $3 '$2' in $1"
}

# One trip: the item from FROM's cell 0 to TO's last cell, let go once TO
# marks it. Each window is started anew, so that the item's window in the
# target is a new one and paints for the first time.
trip() {
    local from="$1" to="$2" items="$3" run="$4" log="$E2E_DIR/$2-$4.log" cell
    "$QORN" "$to" >"$log" 2>>"$E2E_DIR/qorn.err" &
    E2E_PIDS+=($!)
    local to_pid=$!
    local title; title="$(sed -n 's/^szDesc=//p;/^\[Item/q' "$GROUPS_HOME/$to.qrn" | head -n1)"
    local win; win="$(e2e_wait_window "^$title - $title\$")" || fail "no window for $to"
    xdotool windowmove --sync "$win" 480 20
    xdotool windowsize --sync "$win" 420 300
    eval "$(xdotool getwindowgeometry --shell "$win")"
    grid_geometry "$items"
    printf -v "${to}_GEOMETRY" '%s' "$X $Y $WIDTH $HEIGHT $CELL $TOP $BACKGROUND $ROW_Y"
    drag_out "$from" 0
    use_group "$to"
    cell="$items"
    glide "$(cell_x "$cell")" "$ROW_Y"
    xdotool mousemove --sync $(($(cell_x "$cell") - 1)) $((ROW_Y + 1))
    wait_until mark_shows "$to" "$cell" || fail "$to does not mark its cell"
    local before=${EPOCHREALTIME/./}
    xdotool mouseup 1
    local released painted
    painted="$(stamp "$log" painted 1)"
    released="$(stamp "$E2E_DIR/$from.log" released "$run")"
    echo $((painted - released)) >>"$E2E_DIR/from-release"
    echo $((painted - before)) >>"$E2E_DIR/from-mouseup"
    wait_until holds "$to" $((items + 1)) || fail "$to did not save the item"
    kill "$to_pid"
    wait "$to_pid" 2>/dev/null || true
}

"$QORN" west >"$E2E_DIR/west.log" 2>>"$E2E_DIR/qorn.err" &
E2E_PIDS+=($!)
win="$(e2e_wait_window '^West - West$')" || fail "no West window"
xdotool windowmove --sync "$win" 20 20
xdotool windowsize --sync "$win" 420 300
eval "$(xdotool getwindowgeometry --shell "$win")"
grid_geometry 2
west_GEOMETRY="$X $Y $WIDTH $HEIGHT $CELL $TOP $BACKGROUND $ROW_Y"

for run in $(seq 1 "$RUNS"); do
    # West keeps the item it is dragged from; East is new for each run.
    printf '[Group]\nszDesc=East\nnItem=1\n0=Item0\n[Item0]\nszDesc=Home\nszFilespec=/bin/true\n' >"$GROUPS_HOME/east.qrn"
    trip west east 1 "$run"
    wait_until holds west 1 || fail "West kept the moved item"
    # Back again, by copy and paste, for the next run.
    printf '[Group]\nszDesc=West\nnItem=2\n0=Item0\n1=Item1\n[Item0]\nszDesc=Traveller\nszFilespec=/bin/true\n[Item1]\nszDesc=Stays\nszFilespec=/bin/true\n' \
        >"$GROUPS_HOME/west.qrn"
    wait_until eval '[ "$(use_group west; shot; icon_pixels 1)" -gt 50 ]' || fail "West did not take its file back"
done

echo "release to painted in the other group ($RUNS runs), microseconds:"
echo "  from the source's release: median $(median <"$E2E_DIR/from-release"), all: $(sort -n "$E2E_DIR/from-release" | tr '\n' ' ')"
echo "  from xdotool's mouseup:    median $(median <"$E2E_DIR/from-mouseup"), all: $(sort -n "$E2E_DIR/from-mouseup" | tr '\n' ' ')"
