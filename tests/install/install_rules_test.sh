#!/bin/sh
# cmake --install into a staging directory (DESTDIR) under a prefix of the test's choosing: the
# programs, their modules, the session script, the manual pages, the menu and session entries with the icon they
# name, and nothing outside the prefix; the session entry names the installed script by its full
# path.
# Usage: install_rules_test.sh BUILD_DIR
set -eu
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=/opt/kelvanto-test
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
root=$stage$prefix
for program in kvmain kvconv kvdump kvimport kelvanto-session; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is missing or not executable"
  page=$root/share/man/man1/$program.1.gz
  [ -f "$page" ] || fail "no manual page for $program"
  gzip -t "$page" || fail "$page is no gzip file"
  gzip -dc "$page" | grep -q "^\.TH " || fail "$page is no manual page"
done
[ -x "$root/libexec/kelvanto/kv-svg-icons" ] || fail "libexec/kelvanto/kv-svg-icons is missing"
for name in kv-text-shaping.so kv-x-extensions.so; do
  module=$(find "$root/lib" -path "*/kelvanto/$name" 2>/dev/null)
  [ -f "$module" ] || fail "no lib/<triplet>/kelvanto/$name"
  [ "$(stat -c %a "$module")" = 644 ] || fail "$module is not mode 644"
done
grep -qx 'Exec=kvmain' "$root/share/applications/kelvanto.desktop" || fail "the menu entry's Exec"
session=$root/share/xsessions/kelvanto.desktop
grep -qx "Exec=$prefix/bin/kelvanto-session" "$session" || fail "the session entry's Exec: $(grep Exec "$session")"
grep -qx 'DesktopNames=Kelvanto' "$session" || fail "the session entry has no DesktopNames"
for entry in "$root/share/applications/kelvanto.desktop" "$session"; do
  grep -qx 'Icon=kelvanto' "$entry" || fail "$entry does not name the bar's icon"
  grep -q '^Keywords=.*;$' "$entry" || fail "$entry has no Keywords"
done
icons=$root/share/icons/hicolor
head -c 8 "$icons/48x48/apps/kelvanto.png" | od -An -c | grep -q 'P   N   G' \
  || fail "no 48 px PNG icon"
grep -q '<svg ' "$icons/scalable/apps/kelvanto.svg" || fail "no SVG icon"
[ -f "$root/share/doc/kelvanto/copyright" ] || fail "no copyright file"
grep -q '^License: Expat' "$root/share/doc/kelvanto/copyright" || fail "the copyright names no license"
outside=$(find "$stage" -mindepth 1 -not -path "$stage/opt" -not -path "$stage$prefix" \
  -not -path "$stage$prefix/*")
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
echo "ok: installed under $prefix"
