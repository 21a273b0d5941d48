#!/usr/bin/env bash
# Makes the encoding tests' texts: each hand-written NAME.txt (UTF-8, LF) becomes
# NAME.utf8, NAME.sjis (code page 932), NAME.euc (EUC-JP) and, where the text has no
# half-width katakana (which ISO-2022-JP cannot carry), NAME.jis (ISO-2022-JP), all
# with CR LF line ends, as readmes have them. Run it after changing a text.
set -eu
cd "$(dirname "$0")"
for source in *.txt; do
  name=${source%.txt}
  sed 's/$/\r/' "$source" > "$name.utf8"
  iconv -f UTF-8 -t CP932 "$name.utf8" > "$name.sjis"
  iconv -f UTF-8 -t EUC-JP "$name.utf8" > "$name.euc"
  if iconv -f UTF-8 -t ISO-2022-JP "$name.utf8" > "$name.jis" 2>/dev/null; then :; else rm -f "$name.jis"; fi
done
