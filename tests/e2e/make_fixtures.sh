#!/usr/bin/env bash
# Makes the end-to-end tests' archives with jlha (Debian's jlha-utils), one per case
# the tests look at, into the folder given. Fixed texts and time stamps: the same
# input always gives the same archives.
set -eu
export TZ=UTC LC_ALL=C.UTF-8
out=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# archive NAME FILE=TEXT...: the files, in this order, with CR LF line ends.
archive() {
  local name=$1; shift
  local dir="$work/$name.d"
  mkdir -p "$dir"
  local files=()
  for entry in "$@"; do
    local file=${entry%%=*}
    mkdir -p "$dir/$(dirname "$file")"
    if [ -z "${entry#*=}" ]; then
      : > "$dir/$file"
    else
      printf '%s\r\n' "${entry#*=}" | iconv -f UTF-8 -t CP932 > "$dir/$file"
    fi
    files+=("$file")
  done
  find "$dir" -exec touch -d '2001-04-01 12:00:00 UTC' {} +
  rm -f "$out/$name"
  (cd "$dir" && jlha a "$out/$name" "${files[@]}" >/dev/null)
}

cp "$root/samples/sample.lzh" "$out/sample.lzh"
archive upper.lzh README.TXT=大文字のリードミー other.txt=その他
archive abc.lzh a.txt=テキストA b.txt=テキストB c.txt=テキストC
archive onlyreadme.lzh Readme.txt=ただ一つのテキスト
archive notext.lzh data.dat=not-a-text sub/readme.txt=奥のリードミー
archive helps.lzh first.hlp=one second.hlp=two readme.txt=ヘルプ付き
archive empty.lzh readme.txt=
# Two readmes that Windows takes for one name.
archive tworeadmes.lzh Readme.txt=最初のリードミー README.TXT=二番目のリードミー
# A file that the archiver rejects: no LZH header anywhere.
printf 'This is not an LZH archive.\r\n' > "$out/bad.lzh"
# A path with blanks, as Windows quotes it on the command line.
mkdir -p "$out/my files"
cp "$out/sample.lzh" "$out/my files/Quoted Sample.LZH"
