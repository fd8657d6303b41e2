#!/bin/sh
# The programs load FLTK, the font stack and the C++ run time as the system's shared libraries,
# which Debian's updates reach, and carry no copy of them. HarfBuzz and FriBiDi are the shaping
# module's alone, XInput 2, XRes and Xtst the X extensions module's, so a start never waits for
# them to be mapped.
# Usage: shared_libraries_test.sh SHAPING_MODULE X_EXTENSIONS_MODULE PROGRAM...
set -eu
fail() { echo "FAIL: $*" >&2; exit 1; }
module=$1
extensions=$2
shift 2
for program in "$@"; do
  loaded=$(ldd "$program")
  for library in libfltk.so libfontconfig.so libfreetype.so libXft.so libstdc++.so; do
    echo "$loaded" | grep -q "$library" || fail "$program does not load $library"
  done
  for library in libharfbuzz.so libfribidi.so libXi.so libXRes.so libXtst.so; do
    if echo "$loaded" | grep -q "$library"; then fail "$program loads $library at its start"; fi
  done
  # A linked-in FLTK or fontconfig defines their functions in the program itself.
  for symbol in _ZN2Fl4waitEv FcInit FT_Init_FreeType _ZNSt6locale7classicEv hb_shape \
    fribidi_get_par_embedding_levels_ex XISelectEvents XResQueryClients XRecordCreateContext; do
    if nm --defined-only "$program" 2>/dev/null | grep -qw "$symbol"; then
      fail "$program carries its own $symbol"
    fi
  done
done
loaded=$(ldd "$module")
for library in libharfbuzz.so libfribidi.so libfontconfig.so; do
  echo "$loaded" | grep -q "$library" || fail "$module does not load $library"
done
for symbol in hb_shape fribidi_get_par_embedding_levels_ex; do
  if nm --defined-only "$module" 2>/dev/null | grep -qw "$symbol"; then
    fail "$module carries its own $symbol"
  fi
done
exported=$(nm -D --defined-only "$module" | awk '$2 == "T" { print $3 }')
[ "$exported" = kv_make_text_shaper_1 ] || fail "$module exports: $exported"
loaded=$(ldd "$extensions")
for library in libXi.so libXRes.so libXtst.so; do
  echo "$loaded" | grep -q "$library" || fail "$extensions does not load $library"
done
exported=$(nm -D --defined-only "$extensions" | awk '{ print $3 }')
[ "$exported" = kv_x_extension_calls_1 ] || fail "$extensions exports: $exported"
echo "ok: shared FLTK, fontconfig, FreeType, Xft and libstdc++; HarfBuzz, FriBiDi, XInput 2, XRes"
echo "and Xtst in the modules"
