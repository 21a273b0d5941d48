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

# archive NAME ENTRY...: the files, in this order. FILE=TEXT writes the text in code
# page 932 with CR LF line ends; FILE<SOURCE copies the source file's bytes as they are.
archive() {
  local name=$1; shift
  local dir="$work/$name.d"
  mkdir -p "$dir"
  local files=()
  for entry in "$@"; do
    local file
    if [[ $entry == *'<'* ]]; then file=${entry%%<*}; else file=${entry%%=*}; fi
    mkdir -p "$dir/$(dirname "$file")"
    if [[ $entry == *'<'* ]]; then
      cp "${entry#*<}" "$dir/$file"
    elif [ -z "${entry#*=}" ]; then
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
archive notext.lzh data.dat=not-a-text sub/readme.txt=奥のリードミー more/other.txt=もう一つの奥
archive helps.lzh first.hlp=one second.hlp=two readme.txt=ヘルプ付き
archive empty.lzh readme.txt=
# Readmes in each encoding a readme comes in, from the encoding tests' texts.
texts="$root/platform/rules/testdata"
for form in utf8 euc jis sjis; do archive "readme-$form.lzh" "readme.txt<$texts/prose.$form"; done
archive readme-eucsafe.lzh "readme.txt<$texts/eucsafe.euc"
archive readme-halfwidth.lzh "readme.txt<$texts/halfwidth.sjis"
archive encodings.lzh "a.txt<$texts/kana.utf8" "b.txt<$texts/kanji.euc" "c.txt<$texts/kana.jis"
# Archives with one top folder, or more, or deeper than the texts are looked for.
archive onefolder.lzh soft/readme.txt=ソフトの説明 soft/history.txt=更新履歴 soft/soft.hlp=help soft/soft.exe=program
archive deep.lzh a/b/c/readme.txt=三階下の説明
archive toodeep.lzh 1/2/3/4/5/readme.txt=五階下の説明
archive twofolders.lzh bin/readme.txt=二つの一つ doc/manual.txt=もう一つ
archive folderonly.lzh soft/soft.exe=program
# Archives that the archiver fails on: a readme and then a stored entry with one
# byte changed (its CRC no longer matches), and one cut short inside its first header.
archive damaged.lzh readme.txt=壊れる前の説明
mkdir -p "$work/damaged"
printf 'stored data that will not match its CRC\r\n' > "$work/damaged/data.txt"
touch -d '2001-04-01 12:00:00 UTC' "$work/damaged/data.txt"
(cd "$work/damaged" && jlha az "$out/damaged.lzh" data.txt >/dev/null)
size=$(stat -c %s "$out/damaged.lzh")
printf 'S' | dd of="$out/damaged.lzh" bs=1 seek=$((size - 10)) conv=notrunc status=none
head -c 40 "$out/onefolder.lzh" > "$out/cutshort.lzh"
# Two readmes that Windows takes for one name.
archive tworeadmes.lzh Readme.txt=最初のリードミー README.TXT=二番目のリードミー
# A file that the archiver rejects: no LZH header anywhere.
printf 'This is not an LZH archive.\r\n' > "$out/bad.lzh"
# A path with blanks, as Windows quotes it on the command line.
mkdir -p "$out/my files"
cp "$out/sample.lzh" "$out/my files/Quoted Sample.LZH"
