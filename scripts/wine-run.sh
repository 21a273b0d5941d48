#!/usr/bin/env bash
# CTest's emulator for the MinGW tree: runs one Windows program under Wine and
# passes its exit code through.
set -u
. "$(dirname "$0")/wine-env.sh"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$(dirname "$0")/wine-prefix.sh" >&2 || exit 1
fi
exec wine "$@"
