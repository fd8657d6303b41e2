#!/usr/bin/env bash
# Installs what the build needs (as root with apt-get, otherwise it prints the line to run),
# then configures and builds everything in build/. With "tests" it also installs what the tests
# run: an X server of their own, window managers, the tools that drive them, the fuzzing
# compiler. With "programs" it builds only the programs. Under CI (CI=true) a
# compiler warning fails the build.
set -euo pipefail
cd "$(dirname "$0")/.."

# fluid: FLTK's CMake package configuration refuses to load without its file.
# libxres-dev: the X server's clients, which the GDI gauge shows; libxtst-dev: the server's
# RECORD extension, which tells when they change. libxrandr-dev: the monitors. libxi-dev: the
# watch on Shift and Ctrl. libxft-dev, libfontconfig-dev, libfreetype-dev: which characters a
# face has. libxext-dev: the double-buffer probe kvmain answers itself. libfribidi-dev,
# libharfbuzz-dev: texts in every script, ordered for display (right to left too) and shaped.
# libpng-dev, librsvg2-dev: PNG and SVG icons in the menus (their headers; each library is
# loaded when the first icon of its kind is read, so the bar's start does not wait for it).
packages=(build-essential cmake pkg-config libfltk1.3-dev fluid libx11-dev libxext-dev libxi-dev
  libxres-dev libxtst-dev libxrandr-dev libxft-dev libfontconfig-dev libfreetype-dev
  libfribidi-dev libharfbuzz-dev libpng-dev librsvg2-dev libgtest-dev libbenchmark-dev python3)
if [ "${1:-}" = tests ]; then
  # openbox, fluxbox, wmctrl, imagemagick: the end-to-end tests under real window managers.
  # xserver-xorg-core, xserver-xorg-video-dummy, x11-xserver-utils: screens that change size
  # and gain monitors (xrandr), which Xvfb cannot do. icewm to wmaker: the table of window
  # managers (xfwm4 reads its settings over a session bus that dbus-daemon starts).
  # fontconfig (fc-match): the face a text's characters are drawn in. fonts-wqy-microhei: a
  # small font with the Japanese, Chinese and Korean characters the font tests draw. strace: the
  # system calls of the bar's idle tick (bench/idle/syscalls.py). devscripts: hardening-check,
  # which the tests run on every program. fonts-noto-color-emoji: the colour emoji the text
  # tests draw beside letters; pango1.0-tools (pango-view), libharfbuzz-bin (hb-view): the text
  # libraries' own drawing of a text, which the bar's is held against. herbstluftwm, xmonad and
  # spectrwm: the table's tiling window managers, one of which announces no EWMH at all.
  packages+=(clang libclang-rt-14-dev xvfb xdotool x11-utils openbox fluxbox wmctrl imagemagick
    xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils icewm xfwm4 dbus-daemon jwm
    fvwm3 i3-wm awesome blackbox wmaker fontconfig fonts-wqy-microhei strace devscripts
    fonts-noto-color-emoji libharfbuzz-bin pango1.0-tools herbstluftwm xmonad spectrwm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run as root:" >&2
    echo "  apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

warnings_fail=OFF
[ "${CI:-}" = true ] && warnings_fail=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_WARNINGS_AS_ERRORS="$warnings_fail" \
  >/dev/null
if [ "${1:-}" = programs ]; then
  cmake --build build -j"$(nproc)" --target kvmain kvconv kvdump kvimport kv-svg-icons \
    kv-text-shaping kv-x-extensions
else
  cmake --build build -j"$(nproc)"
fi
