#!/usr/bin/env bash
# Creates the Wine prefix of this checkout once: a fresh 64-bit prefix with its
# 32-bit side, Debian's IPA fonts standing in for the Japanese Windows UI fonts, so
# that windows and screenshots show real glyphs.
set -eu
. "$(dirname "$0")/wine-env.sh"
# Wine links the user's shell folders (Desktop, Documents, ...) to $HOME; the tests
# write desktop copies and must never do it among the user's own files. Each run
# makes them plain folders inside the prefix again.
keep_shell_folders_in_prefix() {
  for link in "$WINEPREFIX"/drive_c/users/*/{Desktop,Documents,Downloads,Music,Pictures,Videos}; do
    if [ -L "$link" ]; then rm "$link" && mkdir -p "$link"; fi
  done
}
# A prefix made before Wine's 32-bit side (Debian's wine32) was installed has an
# empty 32-bit system folder, which no update of Wine's fills: the checkout's own
# prefix, which holds nothing but test state, is made anew; another is left alone.
if [ -f "$WINEPREFIX/.kapelu-ready" ] && [ -x /usr/lib/wine/wine ] &&
   [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
  if [ "$WINEPREFIX" != "$KAPELU_ROOT/build/wineprefix" ]; then
    echo "wine-prefix.sh: $WINEPREFIX cannot run 32-bit programs (it was made without wine32);" \
         "remove it or choose another WINEPREFIX" >&2
    exit 1
  fi
  wineserver -w
  rm -rf "$WINEPREFIX"
fi
if [ -f "$WINEPREFIX/.kapelu-ready" ]; then keep_shell_folders_in_prefix; exit 0; fi
mkdir -p "$WINEPREFIX"
wineboot -i >/dev/null 2>&1 || true
wineserver -w
reg=$(mktemp --suffix=.reg)
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for pair in 'ＭＳ Ｐゴシック=IPAPGothic' 'ＭＳ ゴシック=IPAGothic' 'ＭＳ 明朝=IPAMincho' 'ＭＳ Ｐ明朝=IPAPMincho' \
              'MS PGothic=IPAPGothic' 'MS Gothic=IPAGothic' 'MS UI Gothic=IPAPGothic' 'MS Mincho=IPAMincho' \
              'MS PMincho=IPAPMincho' 'Meiryo UI=IPAPGothic' 'Meiryo=IPAPGothic' 'Yu Gothic UI=IPAPGothic'; do
    printf '"%s"="%s"\r\n' "${pair%%=*}" "${pair#*=}"
  done
  printf '\r\n'
  # No window manager runs under Xvfb: Wine would wait 2 s for each closed managed
  # window to be withdrawn, so the windows are left unmanaged.
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Managed"="N"\r\n\r\n'
} | iconv -f UTF-8 -t UTF-16 > "$reg"
wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
wineserver -w
rm -f "$reg"
# Wine's own Marlett draws the caption buttons (Debian's fonts-wine; Wine does not
# find it there by itself).
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
keep_shell_folders_in_prefix
touch "$WINEPREFIX/.kapelu-ready"
