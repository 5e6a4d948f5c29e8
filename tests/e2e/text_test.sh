#!/usr/bin/env bash
# Group files written on Windows: a byte-order mark before [Group] and
# descriptions in Windows-1252 open as written and come back byte for byte
# when nothing was edited. A group name of 8 non-ASCII characters keeps all 8
# in the title and in its settings section.
source "$(dirname "$0")/lib.sh"
e2e_start

grp="$XDG_DATA_HOME/quorlane/ansi.qrn"
mkdir -p "$(dirname "$grp")"
printf '\xef\xbb\xbf[Group]\r\nszDesc=Caf\xe9\r\nnItem=2\r\n0=Item0\r\n1=Item1\r\nuAuthority=0\r\n\r\n' >"$grp"
printf '[Item0]\r\nszDesc=R\xe9sum\xe9s\r\nszFilespec=/bin/true\r\nbRunMinimized=0\r\nnIconIndex=0\r\n\r\n' >>"$grp"
printf '[Item1]\r\nszDesc=Caf\xe9\r\nszFilespec=/bin/false\r\nbRunMinimized=0\r\nnIconIndex=0\r\n' >>"$grp"
cp "$grp" "$E2E_DIR/ansi.before"
e2e_qorn ansi
e2e_wait_window '^Ansi - Café$' >/dev/null || fail "no window 'Ansi - Café' (the description shown as Windows-1252)"
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "SIGTERM did not end the program"
cmp "$E2E_DIR/ansi.before" "$grp" ||
    fail "the group file changed: $(od -c "$grp" | head -n 20)"

name='aäbäcädä'
e2e_qorn "$name"
e2e_wait_window '^Aäbäcädä - Aäbäcädä$' >/dev/null || fail "no window 'Aäbäcädä - Aäbäcädä'"
kill -TERM "$QORN_PID"
e2e_wait_exit "$QORN_PID" || fail "SIGTERM did not end the program"
grep -q '^\[Aäbäcädä\]' "$XDG_CONFIG_HOME/Quorlane.ini" ||
    fail "no settings section [Aäbäcädä]: $(cat "$XDG_CONFIG_HOME/Quorlane.ini")"
[ -f "$XDG_DATA_HOME/quorlane/$name.qrn" ] || fail "the group file $name.qrn was not saved"
e2e_pass
