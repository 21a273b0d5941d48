#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for SECONDS in all (default 60), each from
# its seed corpus; a crash fails the run and leaves its input in build/fuzz/findings.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
targets=$(find "$root/build/fuzz/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x 2>/dev/null | sort)
[ -n "$targets" ] || { echo "no fuzz targets built"; exit 1; }
count=$(echo "$targets" | wc -l)
each=$(( seconds / count )); [ "$each" -ge 5 ] || each=5
mkdir -p "$root/build/fuzz/findings"
for t in $targets; do
  name=$(basename "$t")
  work="$root/build/fuzz/corpus/$name"; mkdir -p "$work"
  seeds="$root/fuzz/seeds"
  echo "fuzzing $name for ${each}s"
  log="$root/build/fuzz/$name.log"
  status=0
  "$t" -max_total_time="$each" -print_final_stats=1 -artifact_prefix="$root/build/fuzz/findings/$name-" \
    "$work" "$seeds" >"$log" 2>&1 || status=$?
  grep -E 'stat::number_of_executed_units|ERROR|SUMMARY' "$log" || true
  [ "$status" = 0 ] || { echo "fuzz target $name found a failure (log: $log)"; tail -40 "$log"; exit 1; }
done
