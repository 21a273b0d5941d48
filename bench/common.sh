# Sourced by the benchmarks, with $root set to the repository.
# bench_prepare WORK TOOL...: stops unless every TOOL is installed; builds the
# native tree, sets $bin and $unlha, and enters WORK (made when missing) with
# the 64 MiB mixed payload of make_payload in payload.bin.
bench_prepare() {
  local work=$1 tool
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup-debian.sh" >&2; exit 1; }
  done
  bash "$root/scripts/build.sh" native >/dev/null
  bin=$root/build/native
  unlha=$bin/archiver/cli/unlha
  mkdir -p "$work"
  cd "$work"
  [ -f payload.bin ] || "$bin/bench/make_payload" payload.bin
}
