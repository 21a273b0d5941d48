#!/usr/bin/env bash
# Benchmark: the time from a click on an archive in the window's file list to its
# readme shown, in the real kapelu.exe under Wine, beside unlha32.dll's bare
# extraction of the same archive (Unlha called with the window's command line, timed
# around the call). Two archives, packed once by jlha into WORK (default
# /dev/shm/kapelu-bench-window): small.lzh (a readme and a few small files, a few KB)
# and big.lzh (a readme and six 8 MiB pieces of bench/make_payload's mixed data,
# -lh5- and -lh7- in turn, about 50 MB). It builds the win64 tree, starts an Xvfb of
# its own on a free display, drives the window from outside with the end-to-end
# driver (build/win64/bench/window_bench.exe) and prints the best and the median of
# RUNS (default 5) in milliseconds, each run's own figures on the standard error:
#   bare    the Unlha call alone;
#   first   a click in a window just started and idle (nothing to clear yet);
#   again   a second click on the same archive, which first clears the first's work folder;
#   floor   both clicks in a window of Wine's own controls that only shows the readme
#           (build/win64/bench/window_floor.exe): what any window pays under Wine.
# Wine's start-up is never inside a figure: every clock starts at the click. It uses
# the checkout's Wine prefix and its C:\tempa, so it must not run beside the
# end-to-end tests of the same checkout. KAPELU_BENCH_OTHER_PROGRAM_DIR=FOLDER times
# the kapelu.exe in FOLDER (another build's) beside this build's, in the same runs
# and over this tree's unlha32.dll.
#   bash bench/window.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=${WORK:-/dev/shm/kapelu-bench-window}
runs=${RUNS:-5}
for tool in jlha iconv python3 Xvfb wine; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup-debian.sh" >&2; exit 1; }
done
bash "$root/scripts/build.sh" native >/dev/null
bash "$root/scripts/build.sh" win64 >/dev/null
mkdir -p "$work"
cd "$work"

# A Japanese readme in Shift_JIS with Windows line ends, as such archives carry it.
write_readme() {
  python3 - "$1" "$2" <<'PY'
import sys
lines = ["%s の説明" % sys.argv[2], ""]
for i in range(40):
    lines.append("%d. このソフトウェアは書庫の展開を試すためのものです。Readme を先に読んでください。" % (i + 1))
open(sys.argv[1], "wb").write(("\r\n".join(lines) + "\r\n").encode("cp932"))
PY
}

if [ ! -f small.lzh ]; then
  rm -rf small && mkdir small
  (cd small
   write_readme readme.txt small
   printf 'v1.0 最初の版\r\n' | iconv -f UTF-8 -t CP932 > history.txt
   head -c 3000 /dev/urandom > data.bin
   seq 1 400 > table.dat
   jlha aqo5 ../small.lzh readme.txt history.txt data.bin table.dat >/dev/null)
  rm -rf small
fi
if [ ! -f big.lzh ]; then
  echo "packing big.lzh with jlha (once)" >&2
  rm -rf big && mkdir big
  (cd big
   write_readme readme.txt big
   "$root/build/native/bench/make_payload" payload.bin $((48 * 1024 * 1024))
   split -b $((8 * 1024 * 1024)) -d -a 1 payload.bin part && rm payload.bin
   jlha aqo5 ../big.lzh readme.txt part0 part2 part4 >/dev/null
   jlha aqo7 ../big.lzh part1 part3 part5 >/dev/null)
  rm -rf big
fi

export KAPELU_ROOT=$root
. "$root/scripts/wine-env.sh"
bash "$root/scripts/wine-prefix.sh"
# Wine's processes of an earlier run (started on another display) end first.
wineserver -w
# What the window sends to the Recycle Bin stays in WORK.
export XDG_DATA_HOME=$work/data-home
mkdir -p "$XDG_DATA_HOME"

# An X server of this run's own, on the first free display.
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
trap 'wineserver -w; kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")

echo "small.lzh $(stat -c %s small.lzh) bytes, big.lzh $(stat -c %s big.lzh) bytes"
wine "$root/build/win64/bench/window_bench.exe" "$runs" "$work/small.lzh" "$work/big.lzh"
