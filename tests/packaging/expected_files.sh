#!/usr/bin/env bash
# Prints the files the install puts under the prefix /usr, one a line, without a leading slash.
#   expected_files.sh <application id>
set -euo pipefail
id="$1"
echo "usr/bin/bivor"
echo "usr/share/applications/$id.desktop"
echo "usr/share/metainfo/$id.metainfo.xml"
echo "usr/share/man/man1/bivor.1.gz"
echo "usr/share/doc/bivor/copyright"
echo "usr/share/doc/bivor/changelog.gz"
for size in 16 22 24 32 48 64 128 256; do
  echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
done
