#!/usr/bin/env bash
# Benchmark: output throughput (MB/s, 10^6 bytes per second) and peak memory of
# testing and extracting a 64 MiB mixed payload packed by jlha with -lh5-, -lh6- and
# -lh7-: our unlha beside lhasa and 7-Zip, with libdeflate's gunzip on the same
# payload as deflate for scale, and our decoders alone on the raw packed streams,
# also as processors without BMI2 and PCLMULQDQ run them (KAPELU_BASELINE_CPU).
# Extraction writes to a RAM disk (/dev/shm). Every figure is the best of RUNS
# (default 5). Archives are made once and kept in WORK (default /dev/shm/kapelu-bench).
#   bash bench/run.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=${WORK:-/dev/shm/kapelu-bench}
runs=${RUNS:-5}
. "$root/bench/common.sh"
bench_prepare "$work" jlha lhasa 7z libdeflate-gzip libdeflate-gunzip python3 /usr/bin/time
size=$(stat -c %s payload.bin)
for m in 5 6 7; do
  if [ ! -f lh$m.lzh ]; then
    echo "packing lh$m.lzh with jlha (slow, once)" >&2
    jlha aqo$m lh$m.lzh payload.bin
  fi
  [ -f lh$m.raw ] || packed_stream lh$m.lzh lh$m.raw
done
[ -f payload.gz ] || libdeflate-gzip -6 -c payload.bin > payload.gz

# measure LABEL COMMAND...: best wall time of $runs runs (clocked by the shell to
# the microsecond) and the largest peak RSS (GNU time); an extraction command
# finds an empty folder "out" each time.
measure() {
  local label=$1; shift
  local best="" rss=0 start end t m
  for _ in $(seq "$runs"); do
    rm -rf out; mkdir out
    start=$EPOCHREALTIME
    /usr/bin/time -f "%M" -o rss.txt "$@" >/dev/null 2>&1 || { echo "$label: command failed: $*" >&2; return 1; }
    end=$EPOCHREALTIME
    t=$(awk -v a="$start" -v b="$end" 'BEGIN{print b - a}')
    read -r m < rss.txt
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
    [ "$m" -gt "$rss" ] && rss=$m
  done
  awk -v l="$label" -v s="$size" -v t="$best" -v r="$rss" \
    'BEGIN{ printf "| %-34s | %8.1f | %8.3f | %8.1f |\n", l, s / t / 1e6, t, r / 1024 }'
}

echo "payload: $size bytes; packed: lh5 $(stat -c %s lh5.lzh), lh6 $(stat -c %s lh6.lzh), lh7 $(stat -c %s lh7.lzh), deflate $(stat -c %s payload.gz)"
echo
echo "| command                            |     MB/s |  seconds | peak MiB |"
echo "|------------------------------------|----------|----------|----------|"
for m in 5 6 7; do
  measure "unlha t (-lh$m-)" "$unlha" t lh$m.lzh
  measure "lhasa t (-lh$m-)" lhasa tq lh$m.lzh
  measure "7z t (-lh$m-)" 7z t lh$m.lzh
  measure "unlha x to /dev/shm (-lh$m-)" "$unlha" x lh$m.lzh out
  measure "lhasa x to /dev/shm (-lh$m-)" lhasa -xqfw=out lh$m.lzh
  measure "7z x to /dev/shm (-lh$m-)" 7z x -y -oout lh$m.lzh
  measure "decoder alone + CRC (-lh$m-)" "$bin/bench/decode_raw" -lh$m- "$size" lh$m.raw
  measure "same, baseline CPU (-lh$m-)" env KAPELU_BASELINE_CPU=1 "$bin/bench/decode_raw" -lh$m- "$size" lh$m.raw
done
measure "libdeflate-gunzip -t (deflate)" libdeflate-gunzip -t payload.gz
measure "libdeflate-gunzip to /dev/shm" sh -c 'libdeflate-gunzip -c payload.gz > out/payload.bin'
rm -rf out rss.txt
