#!/usr/bin/env bash
# Opens the sample archive (samples/sample.lzh) in kapelu.exe under Wine.
# With a usable display the window simply shows. Without one (ssh, CI) the program
# runs on a virtual display: a screenshot of its window is saved, the program is
# closed as a user would close it, and the screenshot's path is printed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
export KAPELU_ROOT="$root"
bash scripts/setup-debian.sh
bash scripts/build.sh win64 >/dev/null
. scripts/wine-env.sh
bash scripts/wine-prefix.sh
exe="$root/build/win64/app/program/kapelu.exe"
sample=$(winepath -w "$root/samples/sample.lzh")

# Started in the samples folder, so that the folder and file lists show the archive.
cd "$root/samples"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec wine "$exe" "$sample"
fi

. "$root/scripts/xvfb.sh"
# Wine processes of this prefix left from an earlier run belong to a display that
# is gone; the new display needs a fresh Wine server.
wineserver -k 2>/dev/null || true
shots="$root/build/screenshots"
mkdir -p "$shots"
shot="$shots/main-window.png"
wine "$exe" "$sample" >/dev/null 2>&1 &
program=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name 'Readme' | head -1)
if [ -z "$window" ]; then echo "kapelu.exe showed no window" >&2; exit 1; fi
sleep 2  # let the text pane and lists finish drawing
import -window "$window" "$shot"
# Closed as a user closes it, with Alt+F4 on its window (Wine's taskkill does not
# find the program here): it deletes its work folder and writes its settings.
xdotool mousemove --window "$window" 200 8 click 1
xdotool key --clearmodifiers alt+F4
for _ in $(seq 1 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$program" 2>/dev/null; then
  echo "kapelu.exe did not close; stopping it" >&2
  kill "$program"
fi
echo "Screenshot of the main window: $shot"
