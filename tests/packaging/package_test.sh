#!/usr/bin/env bash
# The Debian package made from this build (cpack -G DEB, as tools/package
# does from a release build): lintian finds no error and no warning in it;
# its Depends come from dpkg-shlibdeps; what it installs names programs
# where the package puts them; and the desktop's metadata in it passes its
# validators: every desktop entry, the AppStream metainfo, the manual
# pages (man renders them without a warning) and the MIME type. Skipped
# (exit 77) where a tool is missing; tools/deps.sh installs them all.
set -euo pipefail
build="${1:?usage: $0 BUILD_DIR}"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli man update-mime-database; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed" >&2; exit 77; }
done
work="$(mktemp -d "${TMPDIR:-/tmp}/qorn-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL (package_test): $*" >&2; exit 1; }

"${QORN_CPACK:-cpack}" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -5 "$work/cpack.log")"
deb=("$work"/out/quorlane_*.deb)
[ -f "${deb[0]}" ] || fail "cpack made no package: $(ls "$work/out")"

# lintian says "E:" and "W:" for errors and warnings.
lintian "${deb[0]}" >"$work/lintian.log" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian.log"; then fail "lintian"; fi

depends="$(dpkg-deb -f "${deb[0]}" Depends)"
for lib in libqt6widgets6 libqt6dbus6 libc6; do
    [[ "$depends" == *"$lib ("* ]] || fail "no versioned $lib among the Depends: $depends"
done

root="$work/root"
dpkg-deb -x "${deb[0]}" "$root"
grep -qx 'Exec=/usr/bin/qorn-shell' "$root/usr/share/dbus-1/services/org.quorlane.Dde.shell.service" ||
    fail "the activation file: $(cat "$root/usr/share/dbus-1/services/org.quorlane.Dde.shell.service")"
grep -qx 'Exec=/usr/bin/qorn %f' "$root/usr/share/applications/qorn.desktop" ||
    fail "the desktop entry: $(grep Exec= "$root/usr/share/applications/qorn.desktop")"

mapfile -t entries < <(find "$root" -name '*.desktop')
[ "${#entries[@]}" -gt 0 ] || fail "the package holds no desktop entry"
for entry in "${entries[@]}"; do
    desktop-file-validate "$entry" || fail "${entry#"$root"} does not validate"
done

mapfile -t metainfo < <(find "$root/usr/share/metainfo" -name '*.metainfo.xml')
[ "${#metainfo[@]}" = 1 ] || fail "metainfo files: ${metainfo[*]}"
appstreamcli validate --no-net "${metainfo[0]}" >"$work/appstream.log" 2>&1 ||
    fail "$(cat "$work/appstream.log")"
for needed in '<description>' '<screenshot ' '<release ' '<launchable type="desktop-id">qorn.desktop<'; do
    grep -qF "$needed" "${metainfo[0]}" || fail "the metainfo has no $needed"
done

for page in qorn qorn-shell; do
    file="$root/usr/share/man/man1/$page.1.gz"
    [ -f "$file" ] || fail "no manual page $page(1)"
    warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "$page(1): $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$file" 2>/dev/null | grep -q "^NAME" || fail "$page(1) renders no NAME"
done

# The MIME type as the desktop reads it once the package is installed.
mkdir -p "$work/mime"
cp -r "$root/usr/share/mime/packages" "$work/mime/"
XDG_DATA_DIRS="$work" update-mime-database "$work/mime" 2>"$work/mime.log" || fail "update-mime-database: $(cat "$work/mime.log")"
[ ! -s "$work/mime.log" ] || fail "update-mime-database: $(cat "$work/mime.log")"
grep -q '^application/x-quorlane-group:\*\.qrn$' "$work/mime/globs" || fail "no *.qrn glob: $(cat "$work/mime/globs")"
grep -qx 'application/x-quorlane-group' "$work/mime/types" || fail "no group type"
grep -q 'MimeType=application/x-quorlane-group;' "$root/usr/share/applications/qorn.desktop" ||
    fail "the desktop entry does not open groups"
echo "PASS (package_test)"
