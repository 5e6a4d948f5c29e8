#!/usr/bin/env bash
# The options: --help and --version print and end with 0 before any window
# or display is needed; any other argument that starts with "--" is an
# unknown option, never a group: the usage goes to stderr and the exit code
# is 2.
source "$(dirname "$0")/lib.sh"
e2e_start

out="$E2E_DIR/out" err="$E2E_DIR/err"

# Runs qorn with the arguments, without a display, and sets RC.
run_qorn() {
    RC=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$QORN" "$@" >"$out" 2>"$err" || RC=$?
}

run_qorn --help
[ "$RC" = 0 ] || fail "--help exited with $RC"
grep -q '^Usage: qorn ' "$out" || fail "--help printed no usage line: $(cat "$out")"
[ ! -s "$err" ] || fail "--help wrote to stderr: $(cat "$err")"

run_qorn --version
[ "$RC" = 0 ] || fail "--version exited with $RC"
[ "$(cat "$out")" = "Quorlane 1.3" ] || fail "--version printed: $(cat "$out")"
[ ! -s "$err" ] || fail "--version wrote to stderr: $(cat "$err")"

# An option after the group still counts; a group named like an option is
# never opened or written.
for args in "--frobnicate" "games --verbose" "--" "--help=all"; do
    # shellcheck disable=SC2086
    run_qorn $args
    [ "$RC" = 2 ] || fail "'$args' exited with $RC, not 2"
    [ ! -s "$out" ] || fail "'$args' wrote to stdout: $(cat "$out")"
    grep -q '^Usage: qorn ' "$err" || fail "'$args' printed no usage to stderr: $(cat "$err")"
done

# With a display as well: the option ends the start before any window.
RC=0
"$QORN" games --verbose >"$out" 2>"$err" || RC=$?
[ "$RC" = 2 ] || fail "'games --verbose' with a display exited with $RC"
[ "$(e2e_count_windows ' - ')" = 0 ] || fail "an option opened a window"
[ ! -e "$XDG_DATA_HOME/quorlane" ] || fail "an option wrote a group: $(ls -R "$XDG_DATA_HOME/quorlane")"
e2e_pass
