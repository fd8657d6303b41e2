#!/usr/bin/env bash
# Makes desktop/kelvanto-bar.png, the README's picture of the bar, from a real run: the built
# kvmain on a screen of its own (Xvfb, 800x600), with menus that kvimport made from a few
# desktop entries, its InfoBar showing, and its "K!" menu opened by the menu key. Run it again
# after a change to what the bar shows. It needs the test command's packages (Xvfb, xdotool,
# ImageMagick) and builds the programs when they are not built yet. OUT names another picture.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${OUT:-desktop/kelvanto-bar.png}"
[ -x build/bin/kvmain ] && [ -x build/bin/kvimport ] || bash scripts/setup.sh programs
for tool in Xvfb xdotool xwininfo xsetroot import convert; do
  command -v "$tool" > /dev/null || { echo "screenshot.sh: $tool is missing (bash scripts/setup.sh tests installs it)" >&2; exit 1; }
done

work="$(mktemp -d)"
server=""
bar=""
cleanup() {
  [ -z "$bar" ] || kill "$bar" 2> /dev/null || true
  [ -z "$server" ] || kill "$server" 2> /dev/null || true
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A home of its own: the store, the lock and the desktop entries below are the picture's alone.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
export XDG_DATA_DIRS="$work/share" XDG_CURRENT_DESKTOP="" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_DATA_HOME/kelvanto" "$XDG_DATA_DIRS/applications" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_DATA_HOME/kelvanto" "$XDG_RUNTIME_DIR"
entry() {
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=/bin/true\nCategories=%s\n' "$2" "$3" \
    > "$XDG_DATA_DIRS/applications/$1.desktop"
}
entry browser "Web Browser" "Network;WebBrowser;"
entry mail "Mail" "Network;Email;"
entry writer "Documents" "Office;WordProcessor;"
entry sheet "Spreadsheet" "Office;Spreadsheet;"
entry editor "Text Editor" "Utility;TextEditor;"
entry calculator "Calculator" "Utility;Calculator;"
entry terminal "Terminal" "System;TerminalEmulator;"
(cd "$XDG_DATA_HOME/kelvanto" && "$OLDPWD/build/bin/kvimport" > /dev/null)

# -br: a black root, by which the bar and the menu are told from the rest of the screen.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -br -nolisten tcp > "$work/xvfb.log" 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
for _ in $(seq 50); do xwininfo -root > /dev/null 2>&1 && break; sleep 0.1; done

build/bin/kvmain > "$work/kvmain.log" 2>&1 &
bar=$!
for _ in $(seq 100); do
  xdotool search --onlyvisible --name "Kelvanto" > /dev/null 2>&1 && break
  sleep 0.1
done
# The InfoBar shows its figures from its second tick on.
sleep 2.5
xdotool key alt+F1
sleep 1
import -window root "$work/black.png"
# What is not black, with a margin below; then the same, on a root of a desktop's colour.
size="$(convert "$work/black.png" -trim -format '%w %h' info:)"
read -r width height <<< "$size"
xsetroot -solid '#4a6d8c'
sleep 0.5
import -window root "$work/screen.png"
convert "$work/screen.png" -crop "${width}x$((height + 16))+0+0" +repage "$out"
echo "screenshot.sh: wrote $out ($(identify -format '%wx%h' "$out"))"
