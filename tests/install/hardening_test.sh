#!/bin/sh
# Every program is built with Debian's hardening: hardening-check finds PIE, the stack
# protector, fortified functions, RELRO and BIND_NOW. Control-flow protection is not asked: the
# C library's start files on Debian 12 carry no IBT/SHSTK note, so no program linked there has
# it. Without hardening-check the test is skipped (77), on CI it fails.
# Usage: hardening_test.sh PROGRAM...
set -eu
if ! command -v hardening-check >/dev/null 2>&1; then
  echo "hardening-check is missing (devscripts)" >&2
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
failed=0
for program in "$@"; do
  if ! hardening-check --nocfprotection "$program"; then
    failed=1
  fi
done
exit $failed
