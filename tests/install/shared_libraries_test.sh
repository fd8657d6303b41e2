#!/bin/sh
# The programs load FLTK, the font stack and the C++ run time as the system's shared libraries,
# which Debian's updates reach, and carry no copy of them.
# Usage: shared_libraries_test.sh KVMAIN KVCONV
set -eu
fail() { echo "FAIL: $*" >&2; exit 1; }
for program in "$@"; do
  loaded=$(ldd "$program")
  for library in libfltk.so libfontconfig.so libfreetype.so libXft.so libstdc++.so; do
    echo "$loaded" | grep -q "$library" || fail "$program does not load $library"
  done
  # A linked-in FLTK or fontconfig defines their functions in the program itself.
  for symbol in _ZN2Fl4waitEv FcInit FT_Init_FreeType _ZNSt6locale7classicEv; do
    if nm --defined-only "$program" 2>/dev/null | grep -qw "$symbol"; then
      fail "$program carries its own $symbol"
    fi
  done
done
echo "ok: shared FLTK, fontconfig, FreeType, Xft and libstdc++"
