#!/usr/bin/env bash
# with_full_disk.sh LIMIT EMULATOR PROGRAM ARGS...: runs a Windows test program
# under Wine with a file-size limit standing in for a full disk: a write past
# LIMIT bytes fails (SIGXFSZ, which would end the process, is ignored). Wine's
# server and its services are started first, outside the limit and away from
# the caller's output, so that they can still save the prefix's registry (which
# is larger) and do not keep CTest waiting while they linger.
set -eu
limit=$1 emulator=$2
shift 2
scripts=$(dirname "$emulator")
. "$scripts/wine-env.sh"
[ -f "$WINEPREFIX/system.reg" ] || "$scripts/wine-prefix.sh" >&2
wineserver -p10 </dev/null >/dev/null 2>&1 || true  # fails when one runs already
"$emulator" cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
trap '' XFSZ
exec prlimit --fsize="$limit" "$emulator" "$@"
