#!/bin/sh
# Runs a test that shows Wine windows, alone in the Wine prefix (the test is RUN_SERIAL):
#   run-alone.sh <wineserver> <command> [arguments...]
# Wine draws every window of a prefix through the display its desktop process was started
# with, and the headless tests start that process with none; so the prefix's server (and with
# it the desktop) is ended before the command, and again after it, since the command's display
# goes with it.
wineserver=$1
shift
"$wineserver" -k 2>/dev/null
"$wineserver" -w
"$@"
status=$?
"$wineserver" -k 2>/dev/null
"$wineserver" -w
exit $status
