#!/usr/bin/env bash
# Builds the Debian package kestrum_VERSION_ARCH.deb in the package preset's
# folder (or $PKG_BUILD_DIR), with $JOBS jobs (default: one per processor),
# and prints its path and size.
# With --check it then proves the package as a user would meet it: installs
# it with apt-get, checks its files, runs the desktop entry's command with an
# SRT file on a virtual X server and condenses and saves it by the keyboard,
# runs kestrum-condense, and removes the package again. Needs root or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: scripts/package-deb.sh [--check]" >&2; exit 2 ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
# The check starts the window on a virtual X server.
source scripts/dev-packages.sh
tools=("${deb_packages[@]}")
$check && tools+=("${display_packages[@]}")
scripts/setup-debian.sh "${tools[@]}"
source scripts/build-settings.sh
build=${PKG_BUILD_DIR:-$(preset_dir package)}

# The same warning flags as scripts/build.sh, so that under CI the compiler
# cache serves this build from the one the tests ran.
werror=()
[ "${CI:-}" = true ] && werror=(-DKESTRUM_WERROR=ON)
cmake --preset package -B "$build" "${werror[@]}" > /dev/null
cmake --build "$build" -j"$jobs"
rm -f "$build"/kestrum_*.deb
(cd "$build" && cpack > cpack.log) || { cat "$build/cpack.log"; exit 1; }
deb=$(realpath "$build"/kestrum_*.deb)
echo "package: $deb, $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Depends
$check || exit 0

source tests/e2e/xvfb-common.sh
require_tools xdotool
make_work_folder
remove_package() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq kestrum > /dev/null || true
}
add_cleanup remove_package

DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" > /dev/null
for file in /usr/bin/kestrum /usr/bin/kestrum-condense /usr/share/applications/kestrum.desktop \
            /usr/share/icons/hicolor/scalable/apps/kestrum.svg /usr/share/doc/kestrum/copyright; do
  dpkg -L kestrum | grep -qx "$file" || fail "the package lacks $file"
done

printf '1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:10:00,000 --> 00:10:01,000\nB\n\n' \
  > "$work/movie.srt"
printf '\xef\xbb\xbf1\r\n00:00:01,000 --> 00:10:01,000\r\nA B\r\n\r\n' > "$work/expected.srt"

# The desktop entry's command with the file that "Open with" hands it (%F).
entry=$(sed -n 's/^Exec=//p' /usr/share/applications/kestrum.desktop)
# It offers itself for the types of the table of formats read, as the build wrote them.
mime_types=$(sed -n 's/^MimeType=//p' /usr/share/applications/kestrum.desktop)
table_types=$(sed -n 's/^mime-types=//p' "$build/format-lists/format-lists.txt")
[[ "$table_types" = application/x-subrip\;* ]] || fail "the build wrote the types \"$table_types\""
[ "$mime_types" = "$table_types" ] ||
  fail "the desktop entry offers itself for $mime_types, not for the table's $table_types"
[[ " $entry " = *" %F "* ]] || fail "\"$entry\" takes no files"
read -r -a command <<< "${entry/\%F/$work/movie.srt}"
start_xvfb
start_program "${command[@]}"
main=$(wait_for_window "Make longer SRT-blocks")
focus_window "$main"
xdotool key ctrl+r ctrl+s
save=$(wait_for_window "Save As")
focus_window "$save"
xdotool key Return
wait_for_no_window "Save As"
wait_for_file "$work/movie_10min.srt"
cmp "$work/movie_10min.srt" "$work/expected.srt" || fail "the window saved a wrong file"
quit_program "$main"
echo "PASS: the desktop entry's command \"$entry\" opened movie.srt, which condensed and saved"

kestrum-condense --version
rm "$work/movie_10min.srt"
kestrum-condense "$work/movie.srt"
cmp "$work/movie_10min.srt" "$work/expected.srt" || fail "kestrum-condense wrote a wrong file"

remove_package
[ ! -e /usr/bin/kestrum ] || fail "kestrum is still there after apt-get remove"
echo "PASS: installed, started, condensed and removed $deb"
