#!/usr/bin/env bash
# Maps two drive letters of the Wine prefix to folders of the build tree for the
# drive list's end-to-end tests, and takes them away again:
#   Q: a drive with archives at its root and in a subfolder (the test fills it);
#   R: a drive whose folder the test removes, so that choosing it fails as a drive
#      without media does, and puts back, as a disk put in.
# Usage: choose_drives.sh map|unmap FOLDER
set -eu
. "$(dirname "$0")/../../scripts/wine-env.sh"
action=$1 base=$2
devices="$WINEPREFIX/dosdevices"
case "$action" in
  map)
    rm -rf "$base"
    mkdir -p "$base/q" "$base/r" "$devices"
    ln -sfn "$base/q" "$devices/q:"
    ln -sfn "$base/r" "$devices/r:" ;;
  unmap)
    rm -f "$devices/q:" "$devices/r:"
    rm -rf "$base" ;;
  *) echo "usage: choose_drives.sh map|unmap FOLDER" >&2; exit 2 ;;
esac
