#!/usr/bin/env bash
# Builds everything and runs every test: the unit and end-to-end tests through CTest, then a
# short fuzzing run under the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh tests
(cd build && ctest --output-on-failure -j"$(nproc)")
if [ -f scripts/fuzz.sh ]; then
  bash scripts/fuzz.sh
fi
