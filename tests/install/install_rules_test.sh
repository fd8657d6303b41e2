#!/bin/sh
# cmake --install into a staging directory (DESTDIR) under a prefix of the test's choosing: the
# programs, the session script, the manual pages, the menu and session entries and nothing
# outside the prefix; the session entry names the installed script by its full path.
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
grep -qx 'Exec=kvmain' "$root/share/applications/kelvanto.desktop" || fail "the menu entry's Exec"
session=$root/share/xsessions/kelvanto.desktop
grep -qx "Exec=$prefix/bin/kelvanto-session" "$session" || fail "the session entry's Exec: $(grep Exec "$session")"
[ -f "$root/share/doc/kelvanto/copyright" ] || fail "no copyright file"
outside=$(find "$stage" -mindepth 1 -not -path "$stage/opt" -not -path "$stage$prefix" \
  -not -path "$stage$prefix/*")
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
echo "ok: installed under $prefix"
