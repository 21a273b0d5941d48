#!/usr/bin/env bash
# Benchmark of the parallel per-entry decoding: an archive of 64 entries of 1 MiB
# each (the 64 MiB mixed payload of bench/run.sh cut in 64 files), packed by jlha
# with -lh5- and with -lh7-, tested (unlha t) and extracted to a RAM disk
# (unlha x into /dev/shm) on 1, 2, 4 and 8 threads (-threads=N), each free on
# the machine's cores and held to N cores (taskset). The runs take turns,
# round after round, so that a change in the machine's
# load falls on all of them alike; each figure is the best of RUNS rounds
# (default 7). The speed-up is against one thread in the same run; the goal is
# at least 0.7 x N. Output MB/s are 10^6 bytes per second; CPU seconds are the
# user and system time of the best round (on a machine that other work keeps
# busy, a speed-up short of the goal with CPU seconds near one thread's is the
# machine's, not the program's); peak memory is the resident set GNU time saw
# in an extra, unclocked run of each row. With DLL=1, unlha32.dll's t and x of
# the same archives follow under Wine (build/win64/bench/dll_extract
# -threads=1,2,4,8, free and -pinned, timed inside one process, so without
# Wine's start). A last line gives the start and end that
# every row carries alike: the best time of unlha l of the same archive. Files
# stay in WORK (default /dev/shm/kapelu-bench-parallel); a payload.bin already
# there is used as it is.
#   bash bench/parallel.sh        DLL=1 bash bench/parallel.sh
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
work=${WORK:-/dev/shm/kapelu-bench-parallel}
runs=${RUNS:-7}
threads="1 2 4 8"
. "$root/bench/common.sh"
bench_prepare "$work" jlha /usr/bin/time taskset
entry=$((1024 * 1024))
size=$((64 * entry))
for m in 5 7; do
  [ -f many_lh$m.lzh ] && continue
  echo "packing many_lh$m.lzh with jlha (once)" >&2
  rm -rf entries && mkdir entries
  for i in $(seq -w 0 63); do
    dd if=payload.bin of=entries/e$i.bin bs=$entry skip=$((10#$i)) count=1 status=none
  done
  jlha aqo$m many_lh$m.lzh entries/*.bin >/dev/null
  rm -rf entries
done

# best[label], cpu[label] and rss[label]: the best wall time (clocked by the
# shell to the microsecond), the CPU time of that round (bash's own time, which
# starts no process of its own), and the peak RSS in KiB, which GNU time measures
# in a round of its own: the process it starts and waits for would otherwise be
# inside every clocked figure (about a millisecond).
declare -A best cpu rss
TIMEFORMAT='%3U %3S'
once() {
  local label=$1 start end t u s ok=1; shift
  rm -rf out && mkdir out
  start=$EPOCHREALTIME
  { time "$@" >/dev/null 2>&1 || ok=0; } 2>cpu.txt
  end=$EPOCHREALTIME
  [ $ok = 1 ] || { echo "$label: command failed: $*" >&2; exit 1; }
  t=$(awk -v a="$start" -v b="$end" 'BEGIN{print b - a}')
  read -r u s < cpu.txt
  if [ -z "${best[$label]:-}" ] || awk "BEGIN{exit !($t < ${best[$label]})}"; then
    best[$label]=$t
    cpu[$label]=$(awk -v u="$u" -v s="$s" 'BEGIN{print u + s}')
  fi
  if [ -z "${rss[$label]:-}" ]; then
    rm -rf out && mkdir out
    /usr/bin/time -f "%M" -o rss.txt "$@" >/dev/null 2>&1
    rss[$label]=$(cat rss.txt)
  fi
  return 0
}

# Each count twice: free on the machine's cores (the walk and, with one
# thread, the writer thread beside the decoders), and held to N cores by
# taskset, which is the goal's "N cores": one core then runs the decoder and
# its writer both.
for _ in $(seq "$runs"); do
  for m in 5 7; do
    for n in $threads; do
      for how in free pinned; do
        pin=()
        [ $how = pinned ] && pin=(taskset -c "0-$((n - 1))")
        once "t lh$m $n $how" "${pin[@]}" "$unlha" t -threads=$n many_lh$m.lzh
        once "x lh$m $n $how" "${pin[@]}" "$unlha" x -threads=$n many_lh$m.lzh out
      done
    done
  done
  once "list" "$unlha" l many_lh5.lzh
done

echo "64 entries of $entry bytes; $(nproc) cores; load average $(cut -d' ' -f1-3 /proc/loadavg); best of $runs rounds"
for how in free pinned; do
  echo
  case $how in
    free) echo "On all the machine's cores, -threads=N:" ;;
    pinned) echo "Held to N cores (taskset -c 0-(N-1)), -threads=N:" ;;
  esac
  echo
  echo "| command                     | threads |     MB/s |  seconds | CPU seconds | speed-up | goal (0.7 x N) | peak MiB |"
  echo "|-----------------------------|---------|----------|----------|-------------|----------|----------------|----------|"
  for mode in t x; do
    for m in 5 7; do
      one=${best["$mode lh$m 1 $how"]}
      for n in $threads; do
        label="$mode lh$m $n $how"
        case $mode in t) what="unlha t (-lh$m-)" ;; x) what="unlha x to /dev/shm (-lh$m-)" ;; esac
        awk -v w="$what" -v n="$n" -v s="$size" -v t="${best[$label]}" -v c="${cpu[$label]}" -v one="$one" \
          -v r="${rss[$label]}" 'BEGIN{
          up = one / t
          printf "| %-27s | %7d | %8.1f | %8.4f | %11.2f | %7.2fx | %5.2fx %-8s | %8.1f |\n", w, n, s / t / 1e6, t, c, up,
                 0.7 * n, (up >= 0.7 * n ? "met" : "not met"), r / 1024 }'
      done
    done
  done
done
# What every row carries whatever the threads: starting the program, reading
# the headers, ending.
awk -v t="${best[list]}" -v one="${best["t lh5 1 free"]}" 'BEGIN{
  printf "\nstart and end alone (unlha l of many_lh5.lzh, same clock): %.2f ms of every row;", t * 1000
  printf " the goal at 8 threads leaves %.2f ms for t (-lh5-)\n", one / 5.6 * 1000 }'
rm -rf out rss.txt cpu.txt

if [ "${DLL:-0}" = 1 ]; then
  bash "$root/scripts/build.sh" win64 >/dev/null
  export KAPELU_ROOT=$root
  . "$root/scripts/wine-env.sh"
  bash "$root/scripts/wine-prefix.sh" >/dev/null
  windows() { echo "Z:$1" | tr / '\\'; }
  for how in free pinned; do
    echo
    case $how in
      free) echo "unlha32.dll under Wine on all the machine's cores, best of $runs rounds:"; pin=() ;;
      pinned) echo "unlha32.dll under Wine held to N cores (the process's affinity), best of $runs rounds:"; pin=(-pinned) ;;
    esac
    echo
    wine "$root/build/win64/bench/dll_extract.exe" "$size" "$(windows "$work")" "$runs" -threads=${threads// /,} \
      "${pin[@]}" "$(windows "$work/many_lh5.lzh")" "$(windows "$work/many_lh7.lzh")"
  done
fi
