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
# The prefix's update stamp comes along: without it Wine would update the copy at its first
# start, writing into the shared drive while other tests run there.
cp "$prefix"/*.reg "$prefix/.update-timestamp" "$copy"/ &&
  cp -a "$prefix/dosdevices" "$copy/dosdevices" && ln -s "$prefix/drive_c" "$copy/drive_c" ||
  exit 1
export WINEPREFIX="$copy"
# Wine's output goes to a file (its server would keep a pipe open) and is shown if the setting
# could not be made; a second try follows a first that failed.
log="$copy/log-pixels.log"
set_log_pixels() {
  "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >>"$log" 2>&1 </dev/null && "$wineserver" -w
}
if ! set_log_pixels; then
  "$wineserver" -k 2>/dev/null
  "$wineserver" -w
  if ! set_log_pixels; then
    echo "with_log_pixels.sh: could not set LogPixels to $dpi in a copy of $prefix:" >&2
    cat "$log" >&2
    exit 1
  fi
fi
export BIVOR_LOG_PIXELS="$dpi"
"$@"
