#!/usr/bin/env bash
# The program's readme is edited as app/readme.utf8.txt and shipped as app/readme.txt,
# in code page 932 with CR LF line ends, as Windows Notepad on a Japanese system reads
# it. "readme.sh write" makes the shipped file; "readme.sh check" fails when it no
# longer matches its source.
set -eu
app=$(cd "$(dirname "$0")" && pwd)
shipped() { iconv -f UTF-8 -t CP932 "$app/readme.utf8.txt" | sed 's/$/\r/'; }
case "${1:-check}" in
  write) shipped > "$app/readme.txt" ;;
  check)
    # The source has plain LF line ends, so the shipped file has CR LF on every line.
    if LC_ALL=C grep -q $'\r' "$app/readme.utf8.txt"; then
      echo "app/readme.utf8.txt must have LF line ends" >&2
      exit 1
    fi
    if ! shipped | cmp -s - "$app/readme.txt"; then
      echo "app/readme.txt differs from app/readme.utf8.txt: run app/readme.sh write" >&2
      exit 1
    fi
    echo "readme.txt matches its source" ;;
  *) echo "usage: readme.sh write|check" >&2; exit 2 ;;
esac
