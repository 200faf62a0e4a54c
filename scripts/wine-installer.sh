#!/usr/bin/env bash
# What a Windows user downloads, tried under Wine: CPack makes the zip and
# the installer in the Windows build folder; the installer runs silently and
# puts Kestrum in Explorer's "Open with" list for the extensions the build
# wrote from the table of formats read (format-lists/format-lists.txt),
# leaving the program that opens them as it was; the installed window,
# started with a file as "Open with" starts it, condenses and saves it by
# the keyboard as kestrum-condense.exe writes it; the installed command line answers
# --version, and the silent uninstall leaves nothing of its own behind.
# Usage: scripts/wine-installer.sh WINDOWS_BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/.."
source tests/e2e/xvfb-common.sh
source scripts/windows-settings.sh
require_tools wine xdotool makensis unzip
make_work_folder

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
read -r -a open_with < <(sed -n 's/^open-with=//p' "$build/format-lists/format-lists.txt")
[ "${#open_with[@]}" -gt 0 ] || fail "the build wrote no \"Open with\" extensions"
name=kestrum-$version-win64
(cd "$build" && cpack > "$work/cpack.log") || fail "cpack: $(cat "$work/cpack.log")"
for file in "$name.zip" "$name.exe"; do
  echo "$file: $(stat -c %s "$build/$file") bytes"
done
zip_files=$(unzip -Z1 "$build/$name.zip" | sed 's|^[^/]*/||' | grep -v '/$' | sort | tr '\n' ' ')
licenses=(NOTICE.txt LGPL-3.txt GPL-3.txt MPL-1.1.txt qt6-base.copyright.txt uchardet.copyright.txt
          expat.copyright.txt mingw-w64.copyright.txt)
expected=$(printf '%s\n' kestrum.exe kestrum-condense.exe README.md LICENSE.txt docs/* \
             "${licenses[@]/#/licenses/}" | sort | tr '\n' ' ')
[ "$zip_files" = "$expected" ] || fail "the zip holds $zip_files, not $expected"

start_xvfb
use_wine_prefix "$work/wine"
add_cleanup 'wineserver -k 2>/dev/null'
# A player already holds .srt, with its own entry in the "Open with" list.
srt_key='HKLM\Software\Classes\.srt'
app_key='HKLM\Software\Classes\Applications\kestrum.exe'
wine reg add "$srt_key" /ve /d Player.srt /f > /dev/null
wine reg add "$srt_key\OpenWithList\player.exe" /f > /dev/null

wine "$build/$name.exe" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Kestrum"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kestrum"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrum'
for file in kestrum.exe kestrum-condense.exe README.md LICENSE.txt docs/user-guide.md \
            licenses/NOTICE.txt Uninstall.exe; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done
[ -f "$menu/Kestrum.lnk" ] || fail "no Start-menu shortcut"
wine reg query "$uninstall_key" /v DisplayName | grep -q Kestrum || fail "not under installed programs"
wine reg query "$srt_key" /ve | grep -q 'Player\.srt' || fail "the installer took over .srt files"
for type in "${open_with[@]}"; do
  wine reg query "HKLM\\Software\\Classes\\$type\\OpenWithList\\kestrum.exe" > /dev/null 2>&1 ||
    fail "not in the \"Open with\" list of $type"
  wine reg query "$app_key\SupportedTypes" /v "$type" > /dev/null 2>&1 ||
    fail "Applications\\kestrum.exe does not name $type among its types"
done
wine reg query "$app_key\shell\open\command" /ve | tr -d '\r' |
  grep -qF '"C:\Program Files\Kestrum\kestrum.exe" "%1"' ||
  fail "Applications\\kestrum.exe opens files with: $(wine reg query "$app_key\shell\open\command" /ve)"
echo "PASS: installed into Program Files\\Kestrum, with a Start-menu shortcut, an uninstaller" \
  "and a place in the \"Open with\" list of ${open_with[*]}"

# As "Open with" starts it: the installed program with the file's path.
films="$work/my films"
mkdir "$films"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nBonjour, ça va ?\r\n\r\n2\r\n00:10:00,000 --> 00:10:00,001\r\nB\r\n\r\n' \
  > "$films/film.srt"
film_path="Z:${films//\//\\}\\film.srt"
wine "$installed/kestrum-condense.exe" -o "Z:${work//\//\\}\\expected.srt" "$film_path" > /dev/null
start_in_background wine "$installed/kestrum.exe" "$film_path"
main=$(wait_for_window "Make longer SRT-blocks")
sleep 2  # Wine takes the keyboard only once the window is drawn
focus_window "$main"
xdotool key ctrl+r
sleep 1
xdotool key ctrl+s
sleep "${WINE_DIALOG_DELAY:-3}"
xdotool key Return  # the proposed name in the source's folder
wait_for_file "$films/film_10min.srt"
cmp "$films/film_10min.srt" "$work/expected.srt" ||
  fail "film_10min.srt differs from kestrum-condense.exe's"
quit_program "$main"
echo "PASS: kestrum.exe $film_path, Ctrl+R, Ctrl+S, Enter wrote kestrum-condense.exe's bytes"
reported=$(wine "$installed/kestrum-condense.exe" --version | tr -d '\r')
[[ "$reported" == *"$version"* ]] || fail "kestrum-condense.exe --version says \"$reported\""
echo "PASS: the installed window started and ended; kestrum-condense.exe --version: $reported"

wine "$installed/Uninstall.exe" /S
wineserver -w
# The uninstaller runs from a copy in the temporary folder; give it a moment.
poll 10 "left behind: $installed" test ! -e "$installed"
[ ! -e "$menu" ] || fail "left behind: the Start-menu folder"
if wine reg query "$uninstall_key" > /dev/null 2>&1; then
  fail "still listed under installed programs"
fi
if wine reg query "$app_key" > /dev/null 2>&1; then
  fail "Applications\\kestrum.exe is still there"
fi
for type in "${open_with[@]}"; do
  if wine reg query "HKLM\\Software\\Classes\\$type\\OpenWithList\\kestrum.exe" > /dev/null 2>&1; then
    fail "still in the \"Open with\" list of $type"
  fi
done
wine reg query "$srt_key" /ve | grep -q 'Player\.srt' || fail "the uninstaller took .srt's program"
wine reg query "$srt_key\OpenWithList\player.exe" > /dev/null 2>&1 ||
  fail "the uninstaller took the player out of .srt's \"Open with\" list"
echo "PASS: the silent uninstall left no files, shortcut, entry or \"Open with\" keys behind," \
  "and the player's keys as they were"
