#!/usr/bin/env bash
# Benchmark of the rare methods: decoder output throughput (MB/s, 10^6 bytes per
# second, best of RUNS, default 5) on 16 MiB of each data mix of bench/make_payload:
# "mixed" (the first 16 MiB of bench/run.sh's payload), "text" (prose-like text
# only) and "binary" (structured records only). Each is packed with -lh1-, -lh2-,
# -lh3-, -lzs- and -lz5- by the jlha library, with -pm1-, -pm2-, -lk7- and -lh2- in LHA
# 2.x's form by our own encoders, and with -lh5- by jlha for scale. jlha's -lh2- is
# decoded in jlha's form ("-lh2-jlha"). The last column names each method's best
# mix, and its figure is marked with a star. Files stay in WORK (default
# /dev/shm/kapelu-bench-rare); the mixed payload's archives keep their plain
# names (lh1.lzh, ours_pm2.lzh), which bench/instructions.sh reads.
#   bash bench/rare_methods.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/common.sh"
work=${WORK:-/dev/shm/kapelu-bench-rare}
runs=${RUNS:-5}
for tool in java javac jlha python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup-debian.sh" >&2; exit 1; }
done
bash "$root/scripts/build.sh" native >/dev/null
bin=$root/build/native
mkdir -p "$work"
cd "$work"
mixes="mixed text binary"
size=16777216
[ -f payload.bin ] || { "$bin/bench/make_payload" full.bin; head -c $size full.bin > payload.bin; rm full.bin; }
for mix in text binary; do
  [ -f ${mix}_payload.bin ] || "$bin/bench/make_payload" ${mix}_payload.bin $size --only $mix
done
[ -f JlhaPack.class ] || javac -cp /usr/share/java/jlha.jar -d . "$root/archiver/tests/rare/JlhaPack.java"
# The files of a mix: its payload, and its archives' names before the method.
payload_of() { case $1 in mixed) echo payload.bin ;; *) echo $1_payload.bin ;; esac; }
prefix_of() { case $1 in mixed) echo "" ;; *) echo $1_ ;; esac; }
for mix in $mixes; do
  payload=$(payload_of $mix) prefix=$(prefix_of $mix)
  for m in lh1 lh2 lh3 lzs lz5 lh5; do
    [ -f $prefix$m.lzh ] || { echo "packing $prefix$m.lzh with jlha (slow, once)" >&2; java -cp /usr/share/java/jlha.jar:. JlhaPack -$m- $prefix$m.lzh $payload; }
  done
  for m in pm1 pm2 lk7 lh2; do
    [ -f ${prefix}ours_$m.lzh ] || "$bin/archiver/tools/make_rare_fixtures" --pack -$m- $payload ${prefix}ours_$m.lzh
  done
done
echo "payload: $size bytes of each mix; MB/s of output, best of $runs; packed size in % of the payload"
echo
printf "| method     | packed by |"; for mix in $mixes; do printf " %-14s |" "$mix MB/s, %"; done; echo " best mix |"
printf "|------------|-----------|"; for mix in $mixes; do printf "%s|" ----------------; done; echo "----------|"
# archive (after the mix's prefix):decoder
for run in lh1.lzh:-lh1- lh2.lzh:-lh2-jlha ours_lh2.lzh:-lh2- lh3.lzh:-lh3- lzs.lzh:-lzs- lz5.lzh:-lz5- ours_pm1.lzh:-pm1- ours_pm2.lzh:-pm2- ours_lk7.lzh:-lk7- lh5.lzh:-lh5-; do
  name=${run%%:*} decoder=${run#*:}
  case "$name" in ours_*) by=ours ;; *) by=jlha ;; esac
  speeds="" packed=""
  for mix in $mixes; do
    packed_stream "$(prefix_of $mix)$name" stream.raw
    result=$("$bin/bench/decode_raw" "$decoder" "$size" stream.raw --repeat "$runs")
    case "$result" in ok*) ;; *) echo "$decoder on $mix failed: $result" >&2; exit 1 ;; esac
    speeds="$speeds $(echo "$result" | awk '{print $3}')"
    packed="$packed $(stat -c %s stream.raw)"
  done
  # One cell per mix, "MB/s (packed %)", the best one starred, then the best mix's name.
  echo "$decoder $by$speeds$packed" | awk -v size=$size -v mixes="$mixes" '{
    split(mixes, m, " "); best = 1
    for (i = 2; i <= 3; ++i) if ($(2 + i) + 0 > $(2 + best) + 0) best = i
    line = sprintf("| %-10s | %-9s |", $1, $2)
    for (i = 1; i <= 3; ++i)
      line = line sprintf(" %8s%s %3.0f%% |", $(2 + i), i == best ? "*" : " ", 100 * $(5 + i) / size)
    print line sprintf(" %-8s |", m[best])
  }'
done
