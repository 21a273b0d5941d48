# Sourced by the scripts that run Windows binaries: one Wine prefix per checkout,
# Japanese locale (code page 932), no Mono or Gecko, quiet logs. The prefix is a
# 64-bit one that runs 32-bit programs too, as 64-bit Windows does (WOW64): both
# Windows trees are tested in it, one tree at a time (they share its desktop and C:).
: "${KAPELU_ROOT:=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export WINEPREFIX="${WINEPREFIX:-$KAPELU_ROOT/build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export LANG=ja_JP.UTF-8
export LC_ALL=ja_JP.UTF-8
export WINEARCH=win64
