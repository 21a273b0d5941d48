#!/usr/bin/env bash
# Benchmark: extracting COUNT (default 100,000) stored entries that all have one
# name, with our unlha (which keeps every one, numbered) beside lhasa (which
# overwrites one file again and again), into a fresh folder on the disk of WORK
# (default /var/tmp/kapelu-same-names) and on the RAM disk /dev/shm, and once
# more over what the first extraction left. Best wall time of RUNS (default 3)
# and the largest peak RSS. The archive is made here, never kept in the repo.
#   bash bench/same_names.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
count=${COUNT:-100000}
runs=${RUNS:-3}
work=${WORK:-/var/tmp/kapelu-same-names}
for tool in lhasa /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup-debian.sh" >&2; exit 1; }
done
bash "$root/scripts/build.sh" native >/dev/null
unlha=$root/build/native/archiver/cli/unlha
mkdir -p "$work"
archive=$work/same.lzh
"$root/build/native/bench/make_same_names" "$count" "$archive"

# measure LABEL FOLDER FRESH COMMAND...: COMMAND runs inside FOLDER, emptied
# first when FRESH is 1.
measure() {
  local label=$1 folder=$2 fresh=$3; shift 3
  local best="" rss=0 start end t m
  mkdir -p "$folder"
  for _ in $(seq "$runs"); do
    if [ "$fresh" = 1 ]; then rm -rf "$folder"; mkdir -p "$folder"; fi
    start=$EPOCHREALTIME
    (cd "$folder" && /usr/bin/time -f "%M" -o "$work/rss.txt" "$@" >/dev/null 2>&1) ||
      { echo "$label: command failed: $*" >&2; return 1; }
    end=$EPOCHREALTIME
    t=$(awk -v a="$start" -v b="$end" 'BEGIN{print b - a}')
    read -r m < "$work/rss.txt"
    if [ -z "$best" ] || awk "BEGIN{exit !($t < $best)}"; then best=$t; fi
    [ "$m" -gt "$rss" ] && rss=$m
  done
  awk -v l="$label" -v t="$best" -v r="$rss" 'BEGIN{ printf "| %-40s | %8.3f | %8.1f |\n", l, t, r / 1024 }'
}

echo "$count entries named same.txt, $(stat -c %s "$archive") bytes"
echo
echo "| command                                  |  seconds | peak MiB |"
echo "|------------------------------------------|----------|----------|"
for place in "$work" /dev/shm/kapelu-same-names; do
  where=$([ "$place" = "$work" ] && echo disk || echo /dev/shm)
  measure "unlha x, fresh folder ($where)" "$place/unlha" 1 "$unlha" x "$archive"
  measure "unlha x, over its own files ($where)" "$place/unlha" 0 "$unlha" x "$archive"
  measure "lhasa x, fresh folder ($where)" "$place/lhasa" 1 lhasa xq "$archive"
  rm -rf "$place/unlha" "$place/lhasa"
done
rm -rf /dev/shm/kapelu-same-names "$work"
