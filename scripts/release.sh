#!/usr/bin/env bash
# Builds the program for 64-bit and 32-bit Windows and fills the release folders
# dist/win64 and dist/win32 (kapelu.exe, unlha32.dll, readme.txt), with a zip of
# each beside them: dist/kapelu-win64.zip, dist/kapelu-win32.zip.
# Release trees of their own (build/release-win64, build/release-win32), without
# tests, so that the development trees are left as they are.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup-debian.sh
for arch in win64 win32; do
  case "$arch" in
    win64) toolchain=cmake/mingw-w64-x86_64.cmake ;;
    win32) toolchain=cmake/mingw-w64-i686.cmake ;;
  esac
  tree="build/release-$arch"
  cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAPELU_TESTS=OFF \
        -DCMAKE_TOOLCHAIN_FILE="$root/$toolchain" >/dev/null
  cmake --build "$tree" -j "$(nproc)" --target kapelu unlha32
  rm -rf "dist/$arch"
  cmake --install "$tree" --prefix "dist/$arch" --strip
  cmake --build "$tree" --target package >/dev/null
  cp "$tree/package/kapelu-$arch.zip" dist/
done
echo
echo "release folders:"
ls -l dist/win64 dist/win32 dist/*.zip
