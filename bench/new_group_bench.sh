#!/usr/bin/env bash
# New Group, from OK in Create Group until the new group's window has
# painted its first frame, against a plain start of qorn on an empty group
# measured the same way in the same run. Both end at the program's own
# "painted" line (QORN_REPORT_FIRST_PAINT), read with bash's clock, so the
# reading costs the same on both sides. Run by hand:
#   xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
#     bash bench/new_group_bench.sh path/to/qorn [runs]
set -euo pipefail
QORN="$(realpath "${1:?usage: $0 path/to/qorn [runs]}")"
RUNS="${2:-11}"
WORK="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$WORK"' EXIT
export QORN_REPORT_FIRST_PAINT=1 QT_QPA_PLATFORM=xcb
command -v openbox >/dev/null && { openbox --sm-disable >/dev/null 2>&1 & sleep 0.5; }

now_us() { local t=${EPOCHREALTIME/./}; echo "$t"; }

# Waits (bounded) until the log holds n "painted" lines; prints the time of
# the nth, as the reader noted it.
painted_at() {
    local log="$1" n="$2" i
    for i in $(seq 1 2000); do
        [ "$(grep -c painted "$log" 2>/dev/null || true)" -ge "$n" ] && { grep painted "$log" | sed -n "${n}p" | cut -d' ' -f1; return 0; }
        sleep 0.005
    done
    echo "no painted line $n in $log" >&2
    exit 1
}

# Starts qorn with its output (and that of the groups it starts) stamped
# line by line; QORN_PID is its process.
start_qorn() {
    local log="$1"; shift
    local fifo="$log.fifo"
    mkfifo "$fifo"
    (while IFS= read -r line; do echo "${EPOCHREALTIME/./} $line"; done <"$fifo" >"$log") &
    "$QORN" "$@" >"$fifo" &
    QORN_PID=$!
}
stop() { kill -TERM "$1" 2>/dev/null || true; }

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

for run in $(seq 1 "$RUNS"); do
    export HOME="$WORK/home$run" XDG_CONFIG_HOME="$WORK/home$run/.config" XDG_DATA_HOME="$WORK/home$run/.local/share"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

    # A plain start.
    t0=$(now_us)
    start_qorn "$WORK/plain$run.log" plain
    t1=$(painted_at "$WORK/plain$run.log" 1)
    echo $((t1 - t0)) >>"$WORK/plain"
    stop "$QORN_PID"

    # New Group from the running group Main.
    start_qorn "$WORK/main$run.log" main
    main_pid=$QORN_PID
    painted_at "$WORK/main$run.log" 1 >/dev/null
    win="$(xdotool search --sync --onlyvisible --name '^Main - Main$' | head -n1)"
    xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win"
    xdotool key alt+f; sleep 0.2; xdotool key n g
    dlg="$(xdotool search --sync --onlyvisible --name '^Create Group$' | head -n1)"
    xdotool windowfocus --sync "$dlg"
    xdotool type Tools
    t0=$(now_us)
    xdotool key Return
    t1=$(painted_at "$WORK/main$run.log" 2)
    echo $((t1 - t0)) >>"$WORK/newgroup"
    stop "$(xdotool search --onlyvisible --name '^Tools - Tools$' getwindowpid | head -n1)"
    stop "$main_pid"
    wait "$main_pid" 2>/dev/null || true
    sleep 0.3
done
printf 'plain start of qorn, median of %s: %.1f ms\n' "$RUNS" "$(median <"$WORK/plain" | awk '{print $1/1000}')"
printf 'New Group, OK to painted, median of %s: %.1f ms\n' "$RUNS" "$(median <"$WORK/newgroup" | awk '{print $1/1000}')"
