#!/usr/bin/env bash
# Installs a build into a scratch folder (DESTDIR, prefix /usr) and checks the tree: exactly the
# expected files, the desktop entry and the AppStream metainfo valid and pointing at the
# installed program and icon, every icon a PNG of its theme size, the manual page free of
# warnings.
#   check_install_tree.sh <build folder> <application id>
set -euo pipefail
build="$1"
id="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
usr="$tmp/root/usr"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Exactly these files, nothing from the build tree or the tests.
(cd "$tmp/root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$tmp/actual"
"$here/expected_files.sh" "$id" | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/actual" >&2 || fail "installed files differ from the expected list"

[ -x "$usr/bin/bivor" ] || fail "usr/bin/bivor is not executable"

desktop="$usr/share/applications/$id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate: $desktop"
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Name)" = "Calculadora Bivor" ] || fail "desktop entry Name is '$(entry Name)'"
# found by the name the user knows it by, in every language
for key in Keywords 'Keywords\[pt\]'; do
  entry "$key" | tr ';' '\n' | grep -qx bivor || fail "desktop entry $key lacks bivor"
done
[ -x "$usr/bin/$(entry Exec | cut -d' ' -f1)" ] || fail "Exec=$(entry Exec) is not installed"
[ "$(entry Icon)" = "$id" ] || fail "desktop entry Icon is '$(entry Icon)', not the id"
[ "$(entry Categories)" = "Utility;Calculator;" ] || fail "Categories=$(entry Categories)"
for key in GenericName 'GenericName\[pt\]' Comment 'Comment\[pt\]'; do
  [ -n "$(entry "$key")" ] || fail "desktop entry has no $key"
done

metainfo="$usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net --strict "$metainfo" >&2 || fail "appstreamcli validate: $metainfo"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $id.desktop"

# A PNG's IHDR chunk holds its width and height as big-endian 32-bit numbers at bytes 16 to 23.
for size in 16 22 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  [ -f "$icon" ] || continue  # reported by the file list
  signature="$(od -An -tx1 -N8 "$icon" | tr -d ' \n')"
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8}')
  [ "$signature" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  [ "$width x $height" = "$size x $size" ] || fail "$icon is $width x $height, not $size x $size"
done

page="$usr/share/man/man1/bivor.1.gz"
warnings="$(gzip -dc "$page" | groff -man -Tutf8 -ww -z 2>&1)" || fail "groff failed on $page"
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
gzip -dc "$page" | grep -q '^\.TH BIVOR 1 ' || fail "the manual page has no .TH BIVOR 1 line"

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install tree: $(wc -l <"$tmp/actual") files, all checks passed"
