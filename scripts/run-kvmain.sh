#!/usr/bin/env bash
# Builds Kelvanto, installs the programs into the per-user program directory (the user's data
# directory, where an installed bar keeps its store too) and starts the bar from there, in the
# place of a bar that runs. KELVANTO.STP lives beside the copied program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh programs
data="${XDG_DATA_HOME:-}"
case "$data" in /*) ;; *) data="$HOME/.local/share" ;; esac
dest="${KELVANTO_HOME:-$data/kelvanto}"
[ -d "$dest" ] || mkdir -p -m 0700 "$dest"
# kv-svg-icons draws the menus' SVG icons, kv-text-shaping.so shapes the texts beyond ASCII and
# kv-x-extensions.so brings the X extensions the bar uses once it shows; it looks for them beside
# itself.
for program in kvmain kvconv kvdump kvimport kv-svg-icons kv-text-shaping.so kv-x-extensions.so; do
  if [ -x "build/bin/$program" ]; then
    install -m 0755 "build/bin/$program" "$dest/$program.new"
    mv -f "$dest/$program.new" "$dest/$program"
  fi
done
exec "$dest/kvmain" --replace
