#!/usr/bin/env bash
# The stored placement is in device-independent pixels, as the windows
# are: a run at any scale factor opens the window at the same apparent
# place and size (the screen shows it larger by the factor, with as many
# columns of items) and stores exactly what it read. A placement that would
# leave the window less than half on the screen opens it on the screen, at
# its size when it fits.
source "$(dirname "$0")/lib.sh"
e2e_start
ini="$XDG_CONFIG_HOME/Quorlane.ini"

# Runs the Games group with the given scale factor and placement; sets
# X, Y, WIDTH and HEIGHT to the window's place and size on the screen, in
# the screen's pixels, and STORED to what the close stored.
run() {
    printf '[Games]\nWindow=%s\n' "$2" >"$ini"
    QT_SCALE_FACTOR="$1" e2e_qorn games
    local win
    win="$(e2e_wait_window '^Games - Games$')" || fail "no group window at scale $1 for $2"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    kill "$QORN_PID"
    e2e_wait_exit "$QORN_PID" || fail "the group window did not close at scale $1"
    STORED="$(sed -n 's/^Window=//p' "$ini")"
}

# Whether $1 is $2 within $3.
within() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a - b <= d && b - a <= d) }'; }

run 1 40,30,300,200
[ "$STORED" = 40,30,300,200 ] || fail "scale 1 stored $STORED"
x1=$X y1=$Y
for scale in 2 1.5 1.25; do
    run "$scale" 40,30,300,200
    [ "$STORED" = 40,30,300,200 ] || fail "scale $scale stored $STORED"
    within "$WIDTH" "$(awk -v s="$scale" 'BEGIN { print 300 * s }')" 1 &&
        within "$HEIGHT" "$(awk -v s="$scale" 'BEGIN { print 200 * s }')" 1 ||
        fail "scale $scale showed a window of ${WIDTH}x$HEIGHT screen pixels, not 300x200 times $scale"
    # The window manager's frame does not scale: the window's corner moves
    # by its place times the factor, less the place at scale 1.
    within "$((X - x1))" "$(awk -v s="$scale" 'BEGIN { print 40 * (s - 1) }')" 2 &&
        within "$((Y - y1))" "$(awk -v s="$scale" 'BEGIN { print 30 * (s - 1) }')" 2 ||
        fail "scale $scale opened at $X,$Y, at scale 1 at $x1,$y1"
done

# On a screen of 1280 x 1024.
while read -r stored expected; do
    run 1 "$stored"
    [ "$STORED" = "$expected" ] || fail "$stored came back as $STORED, not $expected"
done <<'CASES'
5000,5000,480,340 800,684,480,340
-400,100,480,340 0,100,480,340
-241,-4,480,340 0,0,480,340
1040,100,480,340 1040,100,480,340
100,100,3000,2000 0,0,1280,1024
CASES
e2e_pass
