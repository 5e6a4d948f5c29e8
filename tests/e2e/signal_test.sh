#!/usr/bin/env bash
# The end of the desktop session must not lose a group: SIGTERM and SIGHUP
# close the window as its Close does, the group is saved, the exit code is 0.
source "$(dirname "$0")/lib.sh"
e2e_start

for sig in TERM HUP; do
    name="sig$(echo $sig | tr 'A-Z' 'a-z')"
    grp="$XDG_DATA_HOME/quorlane/$name.qrn"
    mkdir -p "$(dirname "$grp")"
    printf '[Group]\nszDesc=Kept\nuAuthority=b\nszPassword=secret\n' >"$grp"
    e2e_qorn "$name"
    title="$(echo "$name" | sed 's/^./\U&/') - Kept"
    e2e_wait_window "^$title\$" >/dev/null || fail "no window '$title'"
    kill -s "$sig" "$QORN_PID"
    e2e_wait_exit "$QORN_PID" || fail "SIG$sig did not end the program"; rc=$E2E_RC
    [ "$rc" = 0 ] || fail "SIG$sig: exit code $rc"
    grep -q '^uAuthority=B' "$grp" || fail "SIG$sig: the group settings were not saved"
    grep -q '^nItem=0' "$grp" || fail "SIG$sig: the items were not saved"
    grep -q '^szPassword=\$argon2id\$' "$grp" || fail "SIG$sig: the password was not stored as a digest"
    grep -q 'secret' "$grp" && fail "SIG$sig: the password is in the clear"
    grep -q "^\[$(echo "$name" | sed 's/^./\U&/')\]" "$XDG_CONFIG_HOME/Quorlane.ini" || fail "SIG$sig: no settings section"
done
e2e_pass
