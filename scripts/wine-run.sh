#!/usr/bin/env bash
# CTest's emulator for both MinGW trees: runs one Windows program under Wine and
# passes its exit code through.
set -u
. "$(dirname "$0")/wine-env.sh"
program=$1

# The machine field of a PE file's header (014c for 32-bit x86, 8664 for x64).
pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1" 2>/dev/null | tr -d ' ')
  [ -n "$header" ] && od -An -tx2 -j$((header + 4)) -N2 "$1" 2>/dev/null | tr -d ' '
}
is_32bit=""
[ "$(pe_machine "$program")" = 014c ] && is_32bit=yes

# Without Wine's 32-bit side a 32-bit program fails without a word (WINEDEBUG=-all).
if [ -n "$is_32bit" ] && [ ! -x /usr/lib/wine/wine ]; then
  echo "wine-run.sh: $program is a 32-bit program and Wine's 32-bit side is not installed" \
       "(bash scripts/setup-debian.sh installs wine32:i386)" >&2
  exit 1
fi
if [ -n "$is_32bit" ] && [ -f "$WINEPREFIX/system.reg" ] &&
   [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
  echo "wine-run.sh: $WINEPREFIX was made without Wine's 32-bit side (bash scripts/wine-prefix.sh makes it anew)" >&2
  exit 1
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$(dirname "$0")/wine-prefix.sh" >&2 || exit 1
fi
exec wine "$@"
