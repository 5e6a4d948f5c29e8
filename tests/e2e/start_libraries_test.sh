#!/usr/bin/env bash
# A start loads neither GIO nor the SVG library nor Qt's image plugins: each
# costs a start that needs none of them milliseconds, so they are loaded
# with the first file type, drawing or picture that is asked for. Nor, on
# X11, the Wayland client library, which only a Wayland token needs, nor
# libsodium, which only a password digest needs. A group
# with a document loads GIO for the document's type.
source "$(dirname "$0")/lib.sh"
e2e_start

lazy=(libgio-2.0 libgobject-2.0 libQt6Svg plugins/imageformats libwayland-client libsodium)

e2e_qorn plain
e2e_wait_window '^Plain - Plain$' >/dev/null || fail "no window 'Plain - Plain'"
for lib in "${lazy[@]}"; do
    ! grep -q "$lib" "/proc/$QORN_PID/maps" || fail "the start of an empty group loaded $lib"
done

mkdir -p "$XDG_DATA_HOME/quorlane"
echo "notes" >"$E2E_DIR/notes.txt"
printf '[Group]\nszDesc=Docs\nnItem=1\n0=Item0\n\n[Item0]\nszDesc=Notes\nszFilespec=%s\nnIconIndex=0\n' \
    "$E2E_DIR/notes.txt" >"$XDG_DATA_HOME/quorlane/docs.qrn"
e2e_qorn docs
e2e_wait_window '^Docs - Docs$' >/dev/null || fail "no window 'Docs - Docs'"
grep -q libgio-2.0 "/proc/$QORN_PID/maps" || fail "the document's type was never asked of GIO"
e2e_pass
