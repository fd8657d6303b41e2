#!/bin/sh
# Every program is built with Debian's hardening: hardening-check finds PIE, the stack
# protector, fortified functions, RELRO and BIND_NOW. Control-flow protection is not asked: the
# C library's start files on Debian 12 carry no IBT/SHSTK note, so no program linked there has
# it. A shared module (.so) is not asked for fortified functions either: its only calls of the C
# library's string functions come from the C++ library's containers, with sizes known only at
# run time, so there is nothing to fortify (it is still compiled with fortification); the X
# extensions module holds a table of addresses and no code at all, so no stack protector
# either. Without hardening-check the test is skipped (77), on CI it fails.
# Usage: hardening_test.sh PROGRAM_OR_MODULE...
set -eu
if ! command -v hardening-check >/dev/null 2>&1; then
  echo "hardening-check is missing (devscripts)" >&2
  [ "${CI:-}" = true ] && exit 1
  exit 77
fi
failed=0
for program in "$@"; do
  case $program in
    */kv-x-extensions.so) unasked="--nofortify --nostackprotector" ;;
    *.so) unasked=--nofortify ;;
    *) unasked= ;;
  esac
  # shellcheck disable=SC2086 # unasked is a few options or none
  if ! hardening-check --nocfprotection $unasked "$program"; then
    failed=1
  fi
done
exit $failed
