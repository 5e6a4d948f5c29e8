#!/usr/bin/env bash
# The stored placement is in the screen's own pixels: a run at any scale
# factor opens the window at the same place and size on the screen and
# stores exactly what it read. A placement that would leave the window less
# than half on the screen opens it on the screen, at its size when it fits.
source "$(dirname "$0")/lib.sh"
e2e_start
ini="$XDG_CONFIG_HOME/Quorlane.ini"

# Runs the Games group with the given scale factor and placement; sets
# WHERE to the window's place and size on the screen, and STORED to what
# the close stored.
run() {
    printf '[Games]\nWindow=%s\n' "$2" >"$ini"
    QT_SCALE_FACTOR="$1" e2e_qorn games
    local win
    win="$(e2e_wait_window '^Games - Games$')" || fail "no group window at scale $1 for $2"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    WHERE="$X,$Y,$WIDTH,$HEIGHT"
    kill "$QORN_PID"
    e2e_wait_exit "$QORN_PID" || fail "the group window did not close at scale $1"
    STORED="$(sed -n 's/^Window=//p' "$ini")"
}

near() {  # two "x,y,..." values whose first two fields differ by 2 at most
    local a b
    IFS=, read -r -a a <<<"$1"
    IFS=, read -r -a b <<<"$2"
    [ $((a[0] - b[0])) -le 2 ] && [ $((b[0] - a[0])) -le 2 ] && [ $((a[1] - b[1])) -le 2 ] && [ $((b[1] - a[1])) -le 2 ]
}

run 1 399,329,480,340
[ "$STORED" = 399,329,480,340 ] || fail "scale 1 stored $STORED"
unscaled="$WHERE"
for scale in 2 1.5 1.25; do
    run "$scale" 399,329,480,340
    [ "$STORED" = 399,329,480,340 ] || fail "scale $scale stored $STORED"
    near "$WHERE" "$unscaled" || fail "scale $scale opened at $WHERE, at scale 1 at $unscaled"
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
