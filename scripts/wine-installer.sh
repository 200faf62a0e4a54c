#!/usr/bin/env bash
# What a Windows user downloads, tried under Wine: CPack makes the zip, the
# installer and the manifest for the Windows package manager in the Windows
# build folder (the manifest is checked against its schemas).
# The installer asks for no elevation and, run silently, installs for the
# current user alone: under %LOCALAPPDATA%\Programs\Kestrum, with its
# Start-menu shortcut, its entry among the installed programs and its place
# in Explorer's "Open with" list (for the extensions the build wrote from
# the table of formats read) in the user's own hive, nothing under HKLM, and
# the program that opens those files left as it was. The installed window,
# started with a file as "Open with" starts it, condenses and saves it by
# the keyboard as kestrum-condense.exe writes it; the installed command line
# answers --version. With /AllUsers it installs into Program Files with its
# keys under HKLM. Each silent uninstall leaves the files and the registry
# exactly as they were before the install.
# The zip's kestrum.exe, run from a read-only folder whose path has spaces
# and letters beyond ASCII, condenses and saves, and writes nothing beside
# itself nor to the registry.
# Usage: scripts/wine-installer.sh WINDOWS_BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/.."
source tests/e2e/xvfb-common.sh
source tests/e2e/wine-state.sh
source scripts/windows-settings.sh
require_tools wine xdotool makensis unzip python3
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
scripts/check-winget-manifest.py "$build/winget" "$build/$name.exe"
# Windows reads the elevation an installer asks for from its manifest.
grep -aq 'requestedExecutionLevel level="asInvoker"' "$build/$name.exe" ||
  fail "$name.exe asks for more than the user's own rights"
echo "PASS: $name.exe asks for no elevation"

start_xvfb
use_wine_prefix "$work/wine"
add_cleanup 'wineserver -k 2>/dev/null'
windows_path() {
  echo "Z:${1//\//\\}"
}
# A player already holds .srt, with its own entry in the "Open with" list.
srt_key='HKLM\Software\Classes\.srt'
wine reg add "$srt_key" /ve /d Player.srt /f > /dev/null
wine reg add "$srt_key\OpenWithList\player.exe" /f > /dev/null
# Every Windows profile has its own classes key, where a fresh Wine folder
# has none until something writes there.
wine reg add 'HKCU\Software\Classes' /f > /dev/null
# Checks the install for scope $1 (HKCU or HKLM) into Windows folder $2.
check_installed() {
  local hive=$1 folder=$2 file type
  installed=$WINEPREFIX/drive_c/${folder#C:\\}
  installed=${installed//\\//}
  for file in kestrum.exe kestrum-condense.exe README.md LICENSE.txt docs/user-guide.md \
              licenses/NOTICE.txt Uninstall.exe; do
    [ -f "$installed/$file" ] || fail "not installed: $folder\\$file"
  done
  [ -f "$menu/Kestrum.lnk" ] || fail "no Start-menu shortcut in $menu"
  uninstall_key="$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kestrum"
  wine reg query "$uninstall_key" /v DisplayName | grep -q Kestrum ||
    fail "not under installed programs in $hive"
  wine reg query "$srt_key" /ve | grep -q 'Player\.srt' || fail "the installer took over .srt files"
  local app_key="$hive\\Software\\Classes\\Applications\\kestrum.exe"
  for type in "${open_with[@]}"; do
    wine reg query "$hive\\Software\\Classes\\$type\\OpenWithList\\kestrum.exe" > /dev/null 2>&1 ||
      fail "not in the \"Open with\" list of $type in $hive"
    wine reg query "$app_key\\SupportedTypes" /v "$type" > /dev/null 2>&1 ||
      fail "Applications\\kestrum.exe does not name $type among its types in $hive"
  done
  wine reg query "$app_key\\shell\\open\\command" /ve | tr -d '\r' |
    grep -qF "\"$folder\\kestrum.exe\" \"%1\"" ||
    fail "Applications\\kestrum.exe opens files with: $(wine reg query "$app_key\\shell\\open\\command" /ve)"
}

# Uninstalls silently as the installed programs' list would, and checks
# that the files and the registry are as they were before the install.
uninstall_and_compare() {
  local command arguments
  command=$(wine reg query "$uninstall_key" /v QuietUninstallString | tr -d '\r' |
              sed -n 's/.*REG_SZ *//p')
  [ -n "$command" ] || fail "no QuietUninstallString under $uninstall_key"
  # "PROGRAM" ARGUMENTS, as Windows runs it.
  local program=${command#\"}
  program=${program%%\"*}
  read -r -a arguments <<< "${command#\""$program"\"}"
  wine "$program" "${arguments[@]}"
  wineserver -w
  # The uninstaller goes on from a copy in the temporary folder.
  poll 10 "left behind: $installed" test ! -e "$installed"
  wine_files_listing > "$work/files-after.txt"
  wine_registry_listing > "$work/registry-after.txt"
  same_listing "$work/files-before.txt" "$work/files-after.txt" "the files of drive C: ($1)"
  same_listing "$work/registry-before.txt" "$work/registry-after.txt" "the registry ($1)"
}

# The zip, unpacked where a user may keep it, run from a folder that it
# cannot write to.
portable_source="$work/zip"
portable="$work/Programmes portables/Kestrum – éàü 字幕"
mkdir -p "$portable_source" "$portable"
unzip -q "$build/$name.zip" -d "$portable_source"
mount --bind "$portable_source/$name" "$portable" || fail "no mount of the zip's folder (needs root)"
# shellcheck disable=SC2016  # expands when the cleanup runs
add_cleanup 'umount "$portable"'
mount -o remount,ro,bind "$portable" || fail "the zip's folder stays writable"
touch "$portable/probe" 2> /dev/null && fail "the zip's folder is writable"
ls -laR "$portable" > "$work/portable-before.txt"
user_folder=$(wine cmd /c echo '%USERPROFILE%' | tr -d '\r')
user_folder=$WINEPREFIX/drive_c/${user_folder#C:\\}
user_folder=${user_folder//\\//}
wine_files_listing > "$work/files-before.txt"
wine_registry_listing > "$work/registry-before.txt"
echo "at the start: $(wc -l < "$work/files-before.txt") files and folders," \
  "$(wc -l < "$work/registry-before.txt") registry keys and values"

# As "Open with" starts it: the installed program with the file's path.
films="$work/my films"
mkdir "$films"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nBonjour, ça va ?\r\n\r\n2\r\n00:10:00,000 --> 00:10:00,001\r\nB\r\n\r\n' \
  > "$films/film.srt"
film_path="$(windows_path "$films")\\film.srt"
wine "$portable/kestrum-condense.exe" -o "$(windows_path "$work/expected.srt")" "$film_path" > /dev/null

# Starts kestrum.exe $1 on $film_path, condenses, saves under the proposed
# name and quits; checks the bytes against kestrum-condense.exe's.
condense_and_save_in_window() {
  rm -f "$films/film_10min.srt"
  start_in_background wine "$1" "$film_path"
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
}
condense_and_save_in_window "$portable/kestrum.exe"
ls -laR "$portable" > "$work/portable-after.txt"
wine_files_listing > "$work/files-after.txt"
wine_registry_listing > "$work/registry-after.txt"
same_listing "$work/portable-before.txt" "$work/portable-after.txt" "the zip's folder"
same_listing "$work/files-before.txt" "$work/files-after.txt" "the files of drive C: (the zip's kestrum.exe)"
same_listing "$work/registry-before.txt" "$work/registry-after.txt" "the registry (the zip's kestrum.exe)"
rm "$films/film_10min.srt"
echo "PASS: the zip's kestrum.exe, from the read-only $(windows_path "$portable"), condensed and" \
  "saved, and wrote nothing beside itself, elsewhere on drive C: or to the registry"

wine "$build/$name.exe" /S
wine_registry_listing > "$work/registry-installed.txt"
user_programs="C:${user_folder#"$WINEPREFIX/drive_c"}/AppData/Local/Programs/Kestrum"
menu="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
check_installed HKCU "${user_programs//\//\\}"
grep '^HKLM' "$work/registry-installed.txt" > "$work/hklm-installed.txt" || true
grep '^HKLM' "$work/registry-before.txt" > "$work/hklm-before.txt" || true
same_listing "$work/hklm-before.txt" "$work/hklm-installed.txt" "HKLM, by the install for the user,"
echo "PASS: installed for the user alone into ${user_programs//\//\\}, with a Start-menu" \
  "shortcut, an uninstaller and a place in the \"Open with\" list of ${open_with[*]}," \
  "all under HKCU and nothing under HKLM"

condense_and_save_in_window "$installed/kestrum.exe"
echo "PASS: kestrum.exe $film_path, Ctrl+R, Ctrl+S, Enter wrote kestrum-condense.exe's bytes"
reported=$(wine "$installed/kestrum-condense.exe" --version | tr -d '\r')
[[ "$reported" == *"$version"* ]] || fail "kestrum-condense.exe --version says \"$reported\""
echo "PASS: the installed window started and ended; kestrum-condense.exe --version: $reported"
rm "$films/film_10min.srt"
uninstall_and_compare "uninstalled for the user"
echo "PASS: the silent uninstall left the files and the registry as before the install," \
  "the player's keys included"

wine "$build/$name.exe" /S /AllUsers
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
check_installed HKLM 'C:\Program Files\Kestrum'
echo "PASS: /AllUsers installed into C:\\Program Files\\Kestrum, with its keys under HKLM"
uninstall_and_compare "uninstalled for all users"
echo "PASS: the silent uninstall for all users left the files and the registry as before"
