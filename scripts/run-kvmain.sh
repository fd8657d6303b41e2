#!/usr/bin/env bash
# Builds Kelvanto, installs the programs into the per-user program directory and starts the
# bar from there. KELVANTO.STP lives beside the installed program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh programs
dest="${KELVANTO_HOME:-$HOME/.local/share/kelvanto}"
mkdir -p "$dest"
for program in kvmain kvconv kvdump; do
  if [ -x "build/bin/$program" ]; then
    install -m 0755 "build/bin/$program" "$dest/$program.new"
    mv -f "$dest/$program.new" "$dest/$program"
  fi
done
exec "$dest/kvmain"
