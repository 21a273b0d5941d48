#!/usr/bin/env bash
# Installs everything that building, running and testing need on Debian 12, as root.
# Safe to run again: packages already there are skipped.
set -eu
SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
# Wine's 32-bit side (wine32:i386), which runs the 32-bit Windows tree, is an i386
# package: the architecture is added before the package lists are read.
dpkg --print-foreign-architectures | grep -qx i386 || $SUDO dpkg --add-architecture i386
packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev llvm
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix binutils-mingw-w64
  wine wine64 wine32:i386 fonts-wine xvfb x11-utils xdotool imagemagick
  lhasa jlha-utils p7zip-full 7zip libdeflate-tools time
  fonts-ipafont-gothic fonts-ipafont-mincho locales
  libgtest-dev libgmock-dev libbenchmark-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Wine takes code page 932 from the locale, which must exist.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP.utf8$'; then
  $SUDO sed -i 's/^# *ja_JP.UTF-8/ja_JP.UTF-8/' /etc/locale.gen
  $SUDO locale-gen >/dev/null
fi
