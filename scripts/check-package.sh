#!/usr/bin/env bash
# Proves the Debian package on fresh Debian 12 machines, with the fresh-machine-check tool
# (path as the first argument, by default ../shared/tools/fresh-machine-check): the package is
# built from the committed HEAD in one freshly made root (scripts/package.sh), then installed
# and started in another (scripts/package-installed-test.sh). Needs root, as the tool does.
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(realpath "${1:-../shared/tools/fresh-machine-check}")
work=$(mktemp -d)
kept=""
cleanup() {
  rm -rf "$work"
  if [ -n "$kept" ]; then rm -rf --one-file-system "$kept"; fi
}
trap cleanup EXIT

echo "== building the package in a fresh root"
"$tool" --keep --cmd "bash scripts/package.sh" . | tee "$work/build.log"
grep -q 'fresh-machine-check: PASS' "$work/build.log"
kept=$(sed -n 's/^fresh-machine-check: kept the run directory: \([^ ]*\) .*/\1/p' "$work/build.log")
[ -d "$kept" ]
deb=$(find "$kept/upper" -path '*/build/kelvanto_*.deb' | head -n1)
[ -n "$deb" ] || { echo "no package was made" >&2; exit 1; }

# The second machine gets the package and the test as the committed head of a repository of
# their own, which is what the tool brings onto a machine.
mkdir "$work/installed"
cp "$deb" scripts/package-installed-test.sh "$work/installed/"
git -C "$work/installed" init -q
git -C "$work/installed" add .
git -C "$work/installed" -c user.name=check -c user.email=check@localhost commit -qm package

echo "== installing $(basename "$deb") in another fresh root"
"$tool" --cmd "bash package-installed-test.sh" "$work/installed"
