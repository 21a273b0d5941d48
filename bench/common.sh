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

# packed_stream ARCHIVE OUT: writes the packed bytes of the one entry of ARCHIVE
# to OUT, the raw stream that decode_raw takes.
packed_stream() {
  python3 - "$root" "$1" "$2" <<'PY'
import sys
sys.path.insert(0, sys.argv[1] + "/archiver/decoders/testdata")
from lzh_entries import entries
(entry,) = entries(open(sys.argv[2], "rb").read())
open(sys.argv[3], "wb").write(entry.packed)
PY
}
