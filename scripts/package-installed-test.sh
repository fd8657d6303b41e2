#!/usr/bin/env bash
# Installs kelvanto_*.deb (found beside this script) on a fresh Debian 12 machine as root, with
# `apt-get install ./kelvanto_....deb`, and starts the bar for an ordinary user the ways a
# desktop does: the login screen's session entry, the menu entry's command line, and a restart
# with --replace. Needs network access for apt-get. Run by scripts/check-package.sh in a freshly
# made root; it changes the machine it runs on (a package, a user), so do not run it elsewhere.
set -euo pipefail
cd "$(dirname "$0")"
user=kvcheck
fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "== $*"; }

export DEBIAN_FRONTEND=noninteractive
step "the package installs with its dependencies"
apt-get update -qq
deb=$(ls ./kelvanto_*_*.deb)
apt-get install -y -qq "$deb" >/dev/null
dpkg -s kelvanto | sed -n 's/^\(Version\|Depends\): /  \1: /p'
# Only for looking at the bar: an X server, the tools that read its windows, a window manager.
apt-get install -y -qq --no-install-recommends xvfb x11-utils openbox >/dev/null

step "what is installed"
for f in /usr/bin/kvmain /usr/bin/kvconv /usr/bin/kvdump /usr/bin/kvimport /usr/bin/kelvanto-session; do
  [ -x "$f" ] || fail "$f is not installed"
done
for f in kvmain kvconv kvdump kvimport kelvanto-session; do
  [ -f "/usr/share/man/man1/$f.1.gz" ] || fail "no manual for $f"
done
[ -x /usr/libexec/kelvanto/kv-svg-icons ] || fail "the SVG icons' helper is not installed"
for module in kv-text-shaping.so kv-x-extensions.so; do
  ls /usr/lib/*/kelvanto/$module >/dev/null 2>&1 || fail "the module $module is not installed"
done
command -v xdg-open >/dev/null || fail "no xdg-open came with the package, for documents' items"
grep -qx 'Exec=kvmain' /usr/share/applications/kelvanto.desktop || fail "the menu entry"
[ -f /usr/share/icons/hicolor/48x48/apps/kelvanto.png ] || fail "no 48 px icon"
[ -f /usr/share/icons/hicolor/scalable/apps/kelvanto.svg ] || fail "no scalable icon"
grep -q '^License: Expat' /usr/share/doc/kelvanto/copyright || fail "the copyright names no license"
loaded=$(ldd /usr/bin/kvmain)
for library in libfltk.so libfontconfig.so libfreetype.so; do
  grep -q "$library" <<<"$loaded" || fail "kvmain does not load the shared $library"
done

step "Debian's checks: lintian on the package, hardening-check on each program"
apt-get install -y -qq --no-install-recommends lintian devscripts >/dev/null
lintian --pedantic --fail-on error,warning "$deb" || fail "lintian gives errors or warnings"
for f in /usr/bin/kvmain /usr/bin/kvconv /usr/bin/kvdump /usr/bin/kvimport; do
  # Debian 12's C library start files carry no control-flow protection note, so no program
  # built there can have it.
  hardening-check --nocfprotection "$f" || fail "$f is not hardened"
done
session_exec=$(sed -n 's/^Exec=//p' /usr/share/xsessions/kelvanto.desktop)
[ "$session_exec" = /usr/bin/kelvanto-session ] || fail "the session entry runs '$session_exec'"
bin_before=$(ls -A /usr/bin | sort)

useradd -m -s /bin/bash "$user"
home=/home/$user
# Both run the command in the same process, so that for `"${as_user[@]}" ... &` $! is the
# user's program itself and signals reach it.
as_user=(setpriv --reuid="$user" --regid="$user" --init-groups
  env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/bin:/bin)

step "--help and --version without a display"
help=$("${as_user[@]}" kvmain --help)
echo "$help" | grep -qx "Store: $home/.local/share/kelvanto/KELVANTO.STP" ||
  fail "kvmain --help names another store: $help"
"${as_user[@]}" kvmain --version | grep -q '^kvmain ' || fail "kvmain --version"
"${as_user[@]}" kvdump --help | grep -q "$home/.local/share/kelvanto/KELVANTO.STP" || fail "kvdump --help"
status=0; "${as_user[@]}" kvmain --bogus 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with $status"

step "an X server"
exec 3>/tmp/kv-display
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/tmp/kv-xvfb.log 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s /tmp/kv-display ] && break; sleep 0.1; done
display=:$(cat /tmp/kv-display)
[ "$display" != : ] || fail "Xvfb did not start"
chmod 1777 /tmp/.X11-unix 2>/dev/null || true
export DISPLAY=$display
# The bar's window, by its name, as wide as the screen.
bar_window() { xwininfo -root -tree 2>/dev/null | awk '/"Kelvanto!": .* 1024x/ {print $1; exit}'; }
wait_for() {
  local what=$1; shift
  for _ in $(seq 150); do "$@" && return 0; sleep 0.1; done
  fail "$what"
}
has_bar() { [ -n "$(bar_window)" ]; }
no_bar() { [ -z "$(bar_window)" ]; }

step "the login screen's session entry: $session_exec"
"${as_user[@]}" DISPLAY="$display" KELVANTO_WM=openbox "$session_exec" >/tmp/kv-session.log 2>&1 &
session=$!
wait_for "the bar of the session to map" has_bar
store=$home/.local/share/kelvanto/KELVANTO.STP
wait_for "the store $store" test -s "$store"
[ "$(stat -c %a "$home/.local/share/kelvanto")" = 700 ] || fail "the store's directory is not 0700"
[ "$(stat -c %U "$store")" = "$user" ] || fail "the store is not the user's"
"${as_user[@]}" kvdump | grep -q . || fail "kvdump lists nothing"
"${as_user[@]}" kvdump --json | grep -q '"nItems": 0' || fail "kvdump --json"
echo "  bar $(bar_window), store $store"
kill -TERM "$session"
wait "$session" || fail "the session ended with $?"
wait_for "the session's bar to go" no_bar

step "the menu entry's command line: kvmain"
"${as_user[@]}" DISPLAY="$display" kvmain >/tmp/kv-first.log 2>&1 &
first=$!
wait_for "the bar to map" has_bar
old=$(bar_window)

step "a restart: kvmain --replace"
"${as_user[@]}" DISPLAY="$display" kvmain --replace >/tmp/kv-second.log 2>&1 &
second=$!
status=0; wait "$first" || status=$?
[ "$status" -eq 0 ] || fail "the replaced bar ended with $status"
new_bar() { local w; w=$(bar_window); [ -n "$w" ] && [ "$w" != "$old" ]; }
wait_for "the new bar to map" new_bar
kill -0 "$second" 2>/dev/null || fail "the new bar ended: $(cat /tmp/kv-second.log)"
kill -TERM "$second"
wait "$second" || fail "the new bar ended with $?"

step "nothing was written beside the programs"
[ "$(ls -A /usr/bin | sort)" = "$bin_before" ] || fail "/usr/bin changed"
kill "$xvfb" 2>/dev/null || true
echo "PASS: the package installs, and the bar starts from the session, the menu and a restart"
