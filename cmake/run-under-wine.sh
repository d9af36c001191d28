#!/bin/sh
# Runs a cross-built Windows program under Wine and passes its output and exit status on:
#   run-under-wine.sh <wine> <program.exe> [arguments...]
# The output goes through a file rather than straight to whoever reads it (CTest): Wine's
# background processes (its server, services, the desktop process) outlive the program and
# keep the output they inherited open, so a pipe would stay open, and CTest wait, long after
# the program has ended.
wine=$1
shift
out=$(mktemp "${TMPDIR:-/tmp}/bivor-wine.XXXXXX") || exit 125
"$wine" "$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
rm -f "$out"
exit $status
