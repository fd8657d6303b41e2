#!/bin/sh
# The session's end: when the bar ends, the window manager is ended too, and one that ignores
# SIGTERM is ended for good a few seconds later instead of keeping a session without a bar. The
# script runs beside stand-ins for kvmain (it ends once the window manager runs) and for window
# managers, one that ends on SIGTERM and one that ignores it.
# Usage: session_end_test.sh SESSION_SCRIPT
set -u
script=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cp "$script" "$dir/kelvanto-session"
cat >"$dir/kvmain" <<'EOF2'
#!/bin/sh
here=$(dirname "$0")
n=0
while [ ! -e "$here/wm-running" ] && [ "$n" -lt 100 ]; do sleep 0.05; n=$((n + 1)); done
exit 3
EOF2
cat >"$dir/wm-polite" <<'EOF2'
#!/bin/sh
echo $$ >"$(dirname "$0")/wm-running"
exec sleep 600
EOF2
cat >"$dir/wm-stubborn" <<'EOF2'
#!/bin/sh
trap '' TERM
echo $$ >"$(dirname "$0")/wm-running"
while :; do sleep 0.2; done
EOF2
chmod +x "$dir/kelvanto-session" "$dir/kvmain" "$dir/wm-polite" "$dir/wm-stubborn"

for wm in wm-polite wm-stubborn; do
  rm -f "$dir/wm-running"
  start=$(date +%s)
  KELVANTO_WM=$dir/$wm timeout 30 "$dir/kelvanto-session" >"$dir/out" 2>"$dir/err"
  status=$?
  took=$(($(date +%s) - start))
  [ "$status" -ne 124 ] || fail "$wm: the session did not end within 30 s"
  [ "$status" -eq 3 ] || fail "$wm: the session ended with $status, not the bar's 3"
  pid=$(cat "$dir/wm-running")
  ! kill -0 "$pid" 2>/dev/null || fail "$wm: the window manager outlived the session"
  [ "$took" -le 10 ] || fail "$wm: the session took $took s to end"
done
echo "ok: the session ends its window manager, a stubborn one too"
