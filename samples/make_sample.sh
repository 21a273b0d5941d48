#!/usr/bin/env bash
# Makes samples/sample.lzh with jlha (Debian's jlha-utils): a Japanese readme.txt in
# code page 932 with CR LF line ends, two other texts and a help file. The same
# input gives the same bytes: fixed texts, fixed time stamps, fixed order.
set -eu
export TZ=UTC LC_ALL=C.UTF-8
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/sample.lzh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
crlf_sjis() { sed 's/$/\r/' | iconv -f UTF-8 -t CP932; }

crlf_sjis > "$work/readme.txt" <<'TEXT'
━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━
  サンプル ソフトウェア  Version 1.00
━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━

■ はじめに
  このたびは「サンプル ソフトウェア」をダウンロードしていただき、
  ありがとうございます。本ソフトは表示・機能のテスト用です。

■ インストール
  1. 書庫を適当なフォルダに解凍してください。
  2. sample.exe を起動します。
  3. 設定は「オプション」メニューから変更できます。

■ アンインストール
  フォルダごと削除してください。レジストリは使用しません。

■ 動作環境
  Windows 95/98/Me/NT4.0/2000/XP

■ 著作権
  本ソフトはフリーソフトです。転載・再配布は自由です。
TEXT
crlf_sjis > "$work/history.txt" <<'TEXT'
更新履歴
1.00  初版公開
TEXT
crlf_sjis > "$work/install.txt" <<'TEXT'
インストール方法は readme.txt をご覧ください。
TEXT
printf '?_\003\000Sample help file placeholder\r\n' > "$work/sample.hlp"

touch -d '2001-04-01 12:00:00 UTC' "$work"/*
rm -f "$out"
(cd "$work" && jlha a "$out.tmp" readme.txt history.txt install.txt sample.hlp >/dev/null)
mv "$out.tmp" "$out"
