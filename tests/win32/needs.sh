#!/bin/sh
# Runs a test that needs what another build makes, or says what is missing and is skipped
# (exit code 77, the test's SKIP_RETURN_CODE):
#   needs.sh <file>... -- <command> [arguments...]
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  if [ ! -e "$1" ]; then
    echo "cannot run here: $1 is missing (the Linux build makes it: cmake --preset dev && cmake --build --preset dev)"
    exit 77
  fi
  shift
done
shift
exec "$@"
