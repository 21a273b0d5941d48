#!/usr/bin/env bash
# Instructions per output byte of each decoder on fixed prefixes of the benchmark
# streams, counted by valgrind's callgrind. Unlike throughput they do not move with
# the load of a shared machine, so two builds compare exactly:
#   bash bench/instructions.sh [DECODE_RAW]    (default: build/native's decode_raw)
# It takes the streams that bench/run.sh and bench/rare_methods.sh packed (in their
# WORK folders, RUN_WORK and RARE_WORK here); run those once first. Counts miss
# what a wrongly predicted branch costs: a change that trades such branches for
# plain instructions counts more here and yet runs faster, so judge it by the
# wall clock of bench/run.sh too (valgrind --tool=cachegrind --branch-sim=yes
# shows the branches it saves).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/common.sh"
decode_raw=${1:-$root/build/native/bench/decode_raw}
run_work=${RUN_WORK:-/dev/shm/kapelu-bench}
rare_work=${RARE_WORK:-/dev/shm/kapelu-bench-rare}
command -v valgrind >/dev/null || { echo "missing valgrind" >&2; exit 1; }
streams=$(mktemp -d)
trap 'rm -rf "$streams"' EXIT

# archive:decoder:output bytes; every stream is cut out of its one-entry archive.
runs="$run_work/lh5.lzh:-lh5-:8388608 $run_work/lh6.lzh:-lh6-:8388608 $run_work/lh7.lzh:-lh7-:8388608
$rare_work/lh1.lzh:-lh1-:2097152 $rare_work/lh2.lzh:-lh2-jlha:2097152 $rare_work/ours_lh2.lzh:-lh2-:2097152 $rare_work/lh3.lzh:-lh3-:2097152
$rare_work/ours_pm1.lzh:-pm1-:2097152 $rare_work/ours_pm2.lzh:-pm2-:2097152 $rare_work/ours_lk7.lzh:-lk7-:2097152"
echo "| method     | output bytes | instructions | per byte |"
echo "|------------|--------------|--------------|----------|"
for run in $runs; do
  IFS=: read -r archive decoder bytes <<<"$run"
  [ -f "$archive" ] || { echo "missing $archive: run bench/run.sh and bench/rare_methods.sh first" >&2; exit 1; }
  packed_stream "$archive" "$streams/stream.raw"
  count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$decode_raw" "$decoder" "$bytes" "$streams/stream.raw" 2>&1 |
    awk '/Collected/ {print $4}')
  printf "| %-10s | %12d | %12d | %8.2f |\n" "$decoder" "$bytes" "$count" "$(awk -v c="$count" -v b="$bytes" 'BEGIN{print c / b}')"
done
