#!/bin/sh
# The session script's own options, as for the other programs: --help and --version answer and
# exit 0, a wrong option is an error with exit status 2, and none of them starts a window
# manager or the bar. The script runs beside stand-ins for kvmain and the window manager that
# note every start.
# Usage: session_options_test.sh SESSION_SCRIPT
set -u
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$script" "$dir/kelvanto-session"
cat >"$dir/kvmain" <<'EOF'
#!/bin/sh
if [ "$1" = --version ]; then echo "kvmain 9.8z"; exit 0; fi
here=$(dirname "$0")
echo "kvmain $*" >>"$here/wanted"
# The window manager starts in the background. A real bar outlives its start; this one ends at
# once, so it waits (at most 5 s) until the window manager ran before the session ends it.
n=0
while [ ! -e "$here/started" ] && [ "$n" -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
echo "kvmain $*" >>"$here/started"
EOF
cat >"$dir/wm" <<'EOF'
#!/bin/sh
echo "wm" >>"$(dirname "$0")/started"
EOF
chmod +x "$dir/kelvanto-session" "$dir/kvmain" "$dir/wm"

run() {
  KELVANTO_WM=$dir/wm "$dir/kelvanto-session" "$@" >"$dir/out" 2>"$dir/err"
}

run --help
status=$?
[ "$status" -eq 0 ] || fail "--help exits $status"
grep -q "^Usage: kelvanto-session" "$dir/out" || fail "--help prints: $(cat "$dir/out")"

run --version
status=$?
[ "$status" -eq 0 ] || fail "--version exits $status"
[ "$(cat "$dir/out")" = "kelvanto-session 9.8z" ] || fail "--version prints: $(cat "$dir/out")"

run --bogus
status=$?
[ "$status" -eq 2 ] || fail "--bogus exits $status"
grep -q "kelvanto-session" "$dir/err" || fail "--bogus says: $(cat "$dir/err")"

[ ! -e "$dir/wanted" ] || fail "an option started: $(cat "$dir/wanted")"
[ ! -e "$dir/started" ] || fail "an option started: $(cat "$dir/started")"

# Without options the session still starts the window manager and the bar in shell mode.
run
grep -qx "wm" "$dir/started" || fail "no window manager started"
grep -qx "kvmain --shell" "$dir/started" || fail "no bar started: $(cat "$dir/started")"
echo "ok: the session script's options"
