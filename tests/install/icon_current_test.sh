#!/bin/sh
# The bar's icon in the repository is what desktop/make_icon.py draws now.
# Usage: icon_current_test.sh DESKTOP_DIR
set -eu
source_dir=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
python3 -B "$source_dir/make_icon.py" "$out"
for icon in kelvanto-48.png kelvanto.svg; do
  cmp "$out/$icon" "$source_dir/$icon" || {
    echo "FAIL: $icon is not what make_icon.py draws; run it again" >&2
    exit 1
  }
done
echo "ok: the icons are what make_icon.py draws"
