#!/usr/bin/env bash
# Builds the Debian package build/kelvanto_<version>_<arch>.deb: what the build needs is
# installed as for the run command, the programs are built, and CPack makes the package, whose
# dependencies dpkg-shlibdeps reads from the programs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Everything the install rules take, the compressed manual pages too.
cmake --build build -j"$(nproc)"
rm -f build/kelvanto_*.deb
(cd build && cpack -G DEB)
ls build/kelvanto_*.deb
