#!/usr/bin/env bash
# Benchmark of the rare methods: decoder output throughput (MB/s, 10^6 bytes per
# second, best of RUNS, default 5) on the first 16 MiB of bench/run.sh's mixed
# payload, packed with -lh2- and -lh3- by the jlha library, with -pm2- and -lk7-
# by our own encoders, and with -lh5- by jlha for scale. Files stay in WORK
# (default /dev/shm/kapelu-bench-rare).
#   bash bench/rare_methods.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=${WORK:-/dev/shm/kapelu-bench-rare}
runs=${RUNS:-5}
for tool in java javac jlha python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup-debian.sh" >&2; exit 1; }
done
bash "$root/scripts/build.sh" native >/dev/null
bin=$root/build/native
mkdir -p "$work"
cd "$work"
[ -f payload.bin ] || { "$bin/bench/make_payload" full.bin; head -c 16777216 full.bin > payload.bin; rm full.bin; }
size=$(stat -c %s payload.bin)
[ -f JlhaPack.class ] || javac -cp /usr/share/java/jlha.jar -d . "$root/archiver/tests/rare/JlhaPack.java"
for m in lh2 lh3 lh5; do
  [ -f $m.lzh ] || { echo "packing $m.lzh with jlha (slow, once)" >&2; java -cp /usr/share/java/jlha.jar:. JlhaPack -$m- $m.lzh payload.bin; }
done
for m in pm2 lk7; do
  [ -f $m.lzh ] || "$bin/archiver/tools/make_rare_fixtures" --pack -$m- payload.bin $m.lzh
done
echo "payload: $size bytes"
echo
echo "| method | packed bytes |     MB/s |"
echo "|--------|--------------|----------|"
for m in lh2 lh3 pm2 lk7 lh5; do
  python3 - "$root" $m.lzh $m.raw <<'PY'
import sys
sys.path.insert(0, sys.argv[1] + "/archiver/decoders/testdata")
from lzh_entries import entries
(entry,) = entries(open(sys.argv[2], "rb").read())
open(sys.argv[3], "wb").write(entry.packed)
PY
  result=$("$bin/bench/decode_raw" -$m- "$size" $m.raw --repeat "$runs")
  case "$result" in ok*) ;; *) echo "-$m- failed: $result" >&2; exit 1 ;; esac
  printf "| -%s-  | %12d | %8s |\n" $m "$(stat -c %s $m.raw)" "$(echo "$result" | awk '{print $3}')"
done
