#!/bin/sh
# Runs a command in a copy of a Wine prefix whose screen is set to some dots per inch, as a user
# sets the display's scaling (LogPixels under HKCU\Control Panel\Desktop):
#   with_log_pixels.sh <prefix> <dpi> <wine> <wineserver> <command> [arguments...]
# The copy holds its own registry; the drive and its files are the prefix's own, shared. The
# command sees the setting in BIVOR_LOG_PIXELS.
prefix=$1
dpi=$2
wine=$3
wineserver=$4
shift 4
copy=$(mktemp -d "${TMPDIR:-/tmp}/bivor-dpi.XXXXXX") || exit 125
finish() {
  WINEPREFIX="$copy" "$wineserver" -k 2>/dev/null
  WINEPREFIX="$copy" "$wineserver" -w
  rm -rf "$copy"
}
trap finish EXIT
cp "$prefix"/*.reg "$copy"/ && cp -a "$prefix/dosdevices" "$copy/dosdevices" &&
  ln -s "$prefix/drive_c" "$copy/drive_c" || exit 125
export WINEPREFIX="$copy"
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || exit 125
"$wineserver" -w
export BIVOR_LOG_PIXELS="$dpi"
"$@"
