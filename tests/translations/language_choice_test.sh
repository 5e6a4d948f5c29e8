#!/usr/bin/env bash
# The program speaks the first of the user's languages it has a catalogue
# of, read as every Qt program reads them: LANGUAGE (a list), else LC_ALL,
# else LC_MESSAGES, else LANG. `qorn --help` shows it without a display.
set -uo pipefail
qorn="$1"
german="Aufruf: qorn"
french=$'Usage\u00a0: qorn'
english="Usage: qorn"
failed=0
# environment | first words of the usage
cases=(
  "LANG=de_DE.UTF-8|$german"
  "LANG=fr_FR.UTF-8|$french"
  "LANG=C|$english"
  "LANG=C.UTF-8|$english"
  "LANG=pt_BR.UTF-8|$english"
  "LANG=de_DE.UTF-8 LC_MESSAGES=fr_FR.UTF-8|$french"
  "LC_MESSAGES=fr_FR.UTF-8 LC_ALL=de_DE.UTF-8|$german"
  "LANG=de_DE.UTF-8 LANGUAGE=fr:de|$french"
  "LANG=C LANGUAGE=it:fr|$french"
  "LANG=de_DE.UTF-8 LANGUAGE=en:de|$english"
  "LANG=de_AT.UTF-8|$german"
)
for row in "${cases[@]}"; do
  vars="${row%%|*}"
  want="${row#*|}"
  # shellcheck disable=SC2086
  got="$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG $vars "$qorn" --help 2>&1 | head -1)"
  if [[ "$got" != "$want"* ]]; then
    echo "FAIL: $vars: got \"$got\", want it to start with \"$want\""
    failed=1
  fi
done
exit $failed
