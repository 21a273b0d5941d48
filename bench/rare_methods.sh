#!/usr/bin/env bash
# Benchmark of the rare methods: decoder output throughput (MB/s, 10^6 bytes per
# second, best of RUNS, default 5) on the first 16 MiB of bench/run.sh's mixed
# payload, packed with -lh1-, -lh2-, -lh3-, -lzs- and -lz5- by the jlha library,
# with -pm1-, -pm2-, -lk7- and -lh2- in LHA 2.x's form by our own encoders, and with
# -lh5- by jlha for scale. jlha's -lh2- is decoded in jlha's form ("-lh2-jlha").
# Files stay in WORK (default /dev/shm/kapelu-bench-rare).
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
for m in lh1 lh2 lh3 lzs lz5 lh5; do
  [ -f $m.lzh ] || { echo "packing $m.lzh with jlha (slow, once)" >&2; java -cp /usr/share/java/jlha.jar:. JlhaPack -$m- $m.lzh payload.bin; }
done
for m in pm1 pm2 lk7 lh2; do
  [ -f ours_$m.lzh ] || "$bin/archiver/tools/make_rare_fixtures" --pack -$m- payload.bin ours_$m.lzh
done
echo "payload: $size bytes"
echo
echo "| method     | packed by | packed bytes |     MB/s |"
echo "|------------|-----------|--------------|----------|"
# archive:decoder
for run in lh1.lzh:-lh1- lh2.lzh:-lh2-jlha ours_lh2.lzh:-lh2- lh3.lzh:-lh3- lzs.lzh:-lzs- lz5.lzh:-lz5- ours_pm1.lzh:-pm1- ours_pm2.lzh:-pm2- ours_lk7.lzh:-lk7- lh5.lzh:-lh5-; do
  archive=${run%%:*} decoder=${run#*:}
  case "$archive" in ours_*) by=ours ;; *) by=jlha ;; esac
  python3 - "$root" "$archive" stream.raw <<'PY'
import sys
sys.path.insert(0, sys.argv[1] + "/archiver/decoders/testdata")
from lzh_entries import entries
(entry,) = entries(open(sys.argv[2], "rb").read())
open(sys.argv[3], "wb").write(entry.packed)
PY
  result=$("$bin/bench/decode_raw" "$decoder" "$size" stream.raw --repeat "$runs")
  case "$result" in ok*) ;; *) echo "$decoder failed: $result" >&2; exit 1 ;; esac
  printf "| %-10s | %-9s | %12d | %8s |\n" "$decoder" "$by" "$(stat -c %s stream.raw)" "$(echo "$result" | awk '{print $3}')"
done
