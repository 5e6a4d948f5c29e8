#!/usr/bin/env bash
# What a screen reader hears, through the real AT-SPI bridge: the empty
# group's hint, which names File > New > Item beside Ins (Orca's own key in
# its desktop layout); the About box's buttons named by their own texts,
# not by the banner before them; Change Icon's built-in icons by name. The
# dialogs are opened by keys, as a screen reader's user opens them.
source "$(dirname "$0")/lib.sh"
e2e_start
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_DIR/at-spi.log" 2>&1 &
E2E_PIDS+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
probe() { /usr/bin/python3 "$(dirname "$0")/reader_probe.py" "$@" >>"$E2E_DIR/probe.log" 2>&1 || fail "$(tail -3 "$E2E_DIR/probe.log")"; }

e2e_qorn hear
win="$(e2e_wait_window '^Hear - Hear$')" || fail "no group window"
e2e_wait_managed "$win" || fail "the window manager did not take the group window on"
probe empty-hint "Hear - Hear"

e2e_focus "$win"
e2e_key_opens --clearmodifiers alt+h || fail "the Help menu did not open"
xdotool key a
box="$(e2e_wait_window '^About$')" || fail "Help > About opened nothing"
e2e_wait_managed "$box" || fail "the window manager did not take the About box on"
probe about
xdotool key Return
for i in $(seq 1 100); do [ "$(e2e_count_windows '^About$')" = 0 ] && break; sleep 0.05; done

e2e_focus "$win"
e2e_key_opens --clearmodifiers alt+o || fail "the Options menu did not open"
xdotool key d
dialog="$(e2e_wait_window '^Group Description$')" || fail "no Group Description dialog"
e2e_wait_managed "$dialog" || fail "the window manager did not take the dialog on"
xdotool key --clearmodifiers alt+i
change="$(e2e_wait_window '^Change Icon$')" || fail "Alt+I opened no Change Icon dialog"
probe icons
e2e_screenshot change-icon
xdotool key Escape
for i in $(seq 1 100); do [ "$(e2e_count_windows '^Change Icon$')" = 0 ] && break; sleep 0.05; done
xdotool key Escape
for i in $(seq 1 100); do [ "$(e2e_count_windows '^Group Description$')" = 0 ] && break; sleep 0.05; done
e2e_exit_by_menu "$win"
cat "$E2E_DIR/probe.log"
e2e_pass
