#!/usr/bin/env bash
# Configures and builds one tree: native, asan, tsan, fuzz, win64 or win32 (build/NAME).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tree=$1; shift
jobs=${KAPELU_JOBS:-$(nproc)}
case "$tree" in
  native) args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
  asan)   args=(-DCMAKE_BUILD_TYPE=Debug -DKAPELU_SANITIZE=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  tsan)   args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAPELU_TSAN=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  fuzz)   args=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAPELU_FUZZ=ON -DKAPELU_SANITIZE=ON -DKAPELU_TESTS=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  win64)  args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake") ;;
  win32)  args=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-i686.cmake") ;;
  *) echo "unknown tree: $tree" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$tree" -G Ninja "${args[@]}" "$@" >/dev/null
cmake --build "$root/build/$tree" -j "$jobs"
