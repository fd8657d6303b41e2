#!/usr/bin/env bash
# Installs what the build needs (as root with apt-get, otherwise it prints the line to run),
# then configures and builds everything in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

# fluid: FLTK's CMake package configuration refuses to load without its file.
packages=(build-essential cmake pkg-config libfltk1.3-dev fluid libx11-dev libgtest-dev
  libbenchmark-dev clang libclang-rt-14-dev xvfb xdotool x11-utils python3 libxi-dev)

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

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
