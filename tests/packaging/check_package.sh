#!/usr/bin/env bash
# Builds the Debian package of a build folder (a Release or RelWithDebInfo build), checks what it
# holds and depends on, installs it with apt-get and works the installed program as an
# unprivileged user on a display of its own, and as root when this runs as root: its window
# appears, and "note" saves the tape in the user's data folder (never in the program's own
# folder /usr/bin, which root could write) and hands that file to the opener. Installing needs root (or sudo); a package this script installed is removed
# again at the end.
#   check_package.sh <build folder>
set -euo pipefail
build="$(cd "$1" && pwd)"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
id=io.github.bivor.Bivor  # BIVOR_APP_ID in packaging/CMakeLists.txt

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

tmp="$(mktemp -d)"
chmod 755 "$tmp"  # apt reads the package as its own user, the program runs as another
xvfb_pid=""
app_pid=""
installed_here=""
# a note the program wrongly wrote beside itself as root goes with the failed run
stray_note=/usr/bin/bivor.txt
[ ! -e "$stray_note" ] || stray_note=""
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  [ -z "$stray_note" ] || $sudo rm -f "$stray_note"
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ -z "$installed_here" ] || $sudo dpkg -r bivor >/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

die() {
  echo "FAIL: $*" >&2
  exit 1
}

# --- the package ----------------------------------------------------------------------------------
(cd "$build" && cpack -G DEB -B "$tmp/package" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log" >&2; die "cpack failed"; }
debs=("$tmp"/package/bivor_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || die "cpack made no single bivor_*.deb"
deb="${debs[0]}"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' | sort >"$tmp/contents"
"$here/expected_files.sh" "$id" | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/contents" >&2 || die "the package's files differ from the expected list"

# Debian's own checks of a package: any error or warning fails.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 ||
  { cat "$tmp/lintian.log" >&2; die "lintian found faults in the package"; }

# Every library the program links comes with a package it depends on, and the fonts it draws
# with, the opener and Qt's translations are dependencies too.
depends=" $(dpkg-deb -f "$deb" Depends | sed 's/([^)]*)//g; s/,/ /g') "
dpkg-deb -x "$deb" "$tmp/unpacked"
program="$tmp/unpacked/usr/bin/bivor"
needed="$(objdump -p "$program" | awk '$1 == "NEEDED" {print $2}')"
[ -n "$needed" ] || die "objdump found no libraries the program links"
# The file of each library as ldd finds it, also under the other spelling of a merged /usr,
# and the packages that hold them (one dpkg call: each takes a while).
candidates=()
for soname in $needed; do
  path="$(ldd "$program" | awk -v lib="$soname" '$1 == lib {print $3}')"
  [ -n "$path" ] || die "$soname is not found on this machine"
  candidates+=("$path" "/usr${path#/usr}" "${path#/usr}")
done
dpkg -S "${candidates[@]}" >"$tmp/owners" 2>/dev/null || true
for soname in $needed; do
  owner="$(awk -F': ' -v lib="$soname" '{n = split($2, part, "/")} part[n] == lib {
    sub(/:.*/, "", $1); print $1; exit}' "$tmp/owners")"
  [ -n "$owner" ] || die "no package holds $soname"
  [[ "$depends" == *" $owner "* ]] || die "the program links $soname ($owner), not in Depends:$depends"
done
for package in fonts-liberation fonts-dejavu-core xdg-utils qt6-translations-l10n; do
  [[ "$depends" == *" $package "* ]] || die "$package is not in Depends:$depends"
done

# --- installing -----------------------------------------------------------------------------------
dpkg-query -W -f='${Status}' bivor 2>/dev/null | grep -q "install ok installed" || installed_here=1
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends --reinstall \
  "$deb" >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log" >&2; die "apt-get install $deb failed"; }
[ "$(dpkg-query -W -f='${Version}' bivor)" = "$(dpkg-deb -f "$deb" Version)" ] ||
  die "the package is not installed at its version"

# --- the installed program ------------------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log" >&2; die "Xvfb did not start"; }
export DISPLAY=":$(tr -dc 0-9 <"$tmp/display")"

app_failed() {
  cat "$tmp/app.log" >&2
  die "$*"
}

# Clicks the middle of a control given by its place in the window in twips (15 a pixel).
click() {
  local left=$1 top=$2 width=$3 height=$4
  xdotool mousemove $((origin_x + (2 * left + width + 15) / 30)) \
    $((origin_y + (2 * top + height + 15) / 30)) click 1
}

# Starts the installed program in a home of its own in the folder $1, as the user the command
# after it makes (none: this script's user), works out 5 + and presses "note": the tape must be
# saved in that user's data folder and handed to the opener, and nothing written in /usr/bin.
note_as() {
  local user="$1"
  shift
  mkdir -p "$user/home" "$user/data" "$user/bin" "$user/runtime"
  chmod 700 "$user/runtime"
  # The opener only records the arguments it is started with, one a line.
  printf '#!/bin/sh\nprintf '"'%%s\\\\n'"' "$@" >>"%s/opener.log"\n' "$user" >"$user/bin/xdg-open"
  chmod 755 "$user/bin/xdg-open"
  [ $# -eq 0 ] || chown -R 65534:65534 "$user"

  # `bivor` is found through PATH, as a desktop entry's Exec finds it.
  (cd "$user" && exec "$@" env -i HOME="$user/home" XDG_DATA_HOME="$user/data" \
    XDG_RUNTIME_DIR="$user/runtime" PATH="$user/bin:/usr/bin:/bin" DISPLAY="$DISPLAY" \
    LC_ALL=C.UTF-8 bivor) >"$tmp/app.log" 2>&1 &
  app_pid=$!

  local window=""
  for ((i = 0; i < 200; i++)); do
    window="$(xdotool search --onlyvisible --name '^Calculadora$' 2>/dev/null | head -1 || true)"
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || app_failed "the installed bivor ended before showing its window"
    sleep 0.1
  done
  [ -n "$window" ] || app_failed "no window titled Calculadora appeared within 20 s"
  # A dock matches the window to the installed desktop entry by its class.
  local wm_class
  wm_class="$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$id.desktop")"
  xprop -id "$window" WM_CLASS | grep -qF "\"$wm_class\"" ||
    die "the window's class is $(xprop -id "$window" WM_CLASS), not the entry's '$wm_class'"
  origin_x="$(xwininfo -id "$window" | awk -F: '/Absolute upper-left X/ {print $2 + 0}')"
  origin_y="$(xwininfo -id "$window" | awk -F: '/Absolute upper-left Y/ {print $2 + 0}')"

  click 2110 5900 300 300   # 5
  click 3040 5900 420 1060  # +
  click 1710 5140 735 240   # note

  local saved="$user/data/bivor/bivor.txt"
  for ((i = 0; i < 200; i++)); do
    [ -s "$saved" ] && [ -s "$user/opener.log" ] && break
    sleep 0.1
  done
  [ -f "$saved" ] || app_failed "note saved no $saved"
  # The tape: its empty first line, then "5 +" at two decimals, right-aligned in 20 columns.
  printf '\r\n%20s\r\n' "5.00 +" >"$tmp/expected_tape"
  cmp "$tmp/expected_tape" "$saved" >&2 || die "the saved tape is not the tape of 5 +: $(od -c "$saved")"
  [ "$(cat "$user/opener.log" 2>/dev/null)" = "$saved" ] ||
    die "the opener was started with '$(cat "$user/opener.log" 2>/dev/null)', not $saved"
  local strays
  strays="$(find /usr/bin -maxdepth 1 -name '*bivor*' ! -name bivor)"
  [ -z "$strays" ] || die "the program wrote in /usr/bin: $strays"
  kill -0 "$app_pid" 2>/dev/null || app_failed "the installed bivor ended after note"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

if [ "$(id -u)" -eq 0 ]; then
  # a user who cannot write /usr/bin
  note_as "$tmp/user" setpriv --reuid=65534 --regid=65534 --clear-groups
  # Root could write /usr/bin, but the system's program folder never takes the tape: it goes to
  # root's data folder, and the package's removal leaves nothing behind.
  note_as "$tmp/root"
else
  note_as "$tmp/user"
fi

echo "package: $(basename "$deb") installed; the installed bivor started and saved its tape in" \
  "the user's data folder$([ "$(id -u)" -ne 0 ] || echo ", and root's in root's")"
