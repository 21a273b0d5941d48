#!/usr/bin/env bash
# Benchmark of the Windows build under Wine: unlha32.dll's t and x (to a RAM disk,
# /dev/shm) on bench/run.sh's archives (-lh5-, -lh6-, -lh7- by jlha), each the best
# of RUNS (default 5) calls timed inside one process (build/win64/bench/dll_extract),
# as output MB/s and x's share of t's speed. The archives come from WORK (default
# /dev/shm/kapelu-bench), where bench/run.sh leaves them; run that once first.
#   bash bench/wine_extract.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=${WORK:-/dev/shm/kapelu-bench}
runs=${RUNS:-5}
for m in 5 6 7; do
  [ -f "$work/lh$m.lzh" ] || { echo "missing $work/lh$m.lzh: run bench/run.sh with the same WORK first" >&2; exit 1; }
done
bash "$root/scripts/build.sh" win64 >/dev/null
export KAPELU_ROOT=$root
. "$root/scripts/wine-env.sh"
bash "$root/scripts/wine-prefix.sh" >/dev/null
size=$(stat -c %s "$work/payload.bin")
windows() { echo "Z:$1" | tr / '\\'; }
wine "$root/build/win64/bench/dll_extract.exe" "$size" "$(windows "$work")" "$runs" \
  "$(windows "$work/lh5.lzh")" "$(windows "$work/lh6.lzh")" "$(windows "$work/lh7.lzh")"
