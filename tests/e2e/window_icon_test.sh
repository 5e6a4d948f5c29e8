#!/usr/bin/env bash
# The group window's icon, as panels and switchers read it (_NET_WM_ICON):
# the sizes they ask for, each its own image, and the new group icon as
# soon as Group Description's Change Icon has chosen it, all by keys
# (Alt+O, D; Alt+I; Tab, Right, Right, Enter; Shift+Tab twice to OK, Enter),
# without a minimise in between.
source "$(dirname "$0")/lib.sh"
e2e_start

mkdir -p "$XDG_DATA_HOME/quorlane"
printf '[Group]\nszDesc=Icons\n' >"$XDG_DATA_HOME/quorlane/icons.qrn"
e2e_qorn icons
win="$(e2e_wait_window '^Icons - Icons$')" || fail "no group window"
e2e_wait_managed "$win" || fail "the window manager did not take the group window on"

sizes() { xprop -id "$win" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' '; }
icon() { xprop -id "$win" _NET_WM_ICON 2>/dev/null | md5sum; }
want="Icon (16 x 16) Icon (24 x 24) Icon (32 x 32) Icon (48 x 48) Icon (64 x 64) Icon (128 x 128) "
for i in $(seq 1 100); do [ "$(sizes)" = "$want" ] && break; sleep 0.05; done
[ "$(sizes)" = "$want" ] || fail "the window icon comes in: $(sizes)"
before="$(icon)"

e2e_focus "$win"
e2e_key_opens --clearmodifiers alt+o || fail "the Options menu did not open"
xdotool key d
dialog="$(e2e_wait_window '^Group Description$')" || fail "no Group Description dialog"
e2e_wait_managed "$dialog" || fail "the window manager did not take the dialog on"
xdotool key --clearmodifiers alt+i
change="$(e2e_wait_window '^Change Icon$')" || fail "Alt+I opened no Change Icon dialog"
e2e_wait_managed "$change" || fail "the window manager did not take Change Icon on"
# The focus is in the file name; Tab leads to the icons, Right to the next.
xdotool key Tab Right Right Return
for i in $(seq 1 100); do [ "$(e2e_count_windows '^Change Icon$')" = 0 ] && break; sleep 0.05; done
[ "$(e2e_count_windows '^Change Icon$')" = 0 ] || fail "Change Icon did not close with Enter"
# The focus is back on Change Icon..., which Enter would press again; OK
# stands two controls before it.
xdotool key shift+Tab shift+Tab Return
for i in $(seq 1 100); do [ "$(e2e_count_windows '^Group Description$')" = 0 ] && break; sleep 0.05; done
[ "$(e2e_count_windows '^Group Description$')" = 0 ] || fail "Group Description did not close with Enter"

for i in $(seq 1 100); do [ "$(icon)" != "$before" ] && break; sleep 0.05; done
[ "$(icon)" != "$before" ] || fail "the window icon did not follow the new group icon"
[ "$(sizes)" = "$want" ] || fail "the new window icon comes in: $(sizes)"
case "$(xprop -id "$win" _NET_WM_STATE)" in *HIDDEN*) fail "the window was minimised on the way" ;; esac
grep -q '^nIconIndex=2$' "$XDG_DATA_HOME/quorlane/icons.qrn" || fail "the group file holds: $(cat "$XDG_DATA_HOME/quorlane/icons.qrn")"
e2e_exit_by_menu "$win"
e2e_pass
