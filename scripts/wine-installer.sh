#!/usr/bin/env bash
# What a Windows user downloads, tried under Wine: CPack makes the zip and
# the installer in the Windows build folder; the installer runs silently,
# the installed window starts and ends with Ctrl+Q, the installed command
# line answers --version, and the silent uninstall leaves nothing behind.
# Usage: scripts/wine-installer.sh WINDOWS_BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/.."
source tests/e2e/xvfb-common.sh
source scripts/windows-settings.sh
require_tools wine xdotool makensis unzip
make_work_folder

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=kestrum-$version-win64
(cd "$build" && cpack > "$work/cpack.log") || fail "cpack: $(cat "$work/cpack.log")"
for file in "$name.zip" "$name.exe"; do
  echo "$file: $(stat -c %s "$build/$file") bytes"
done
zip_files=$(unzip -Z1 "$build/$name.zip" | sed 's|^[^/]*/||' | grep -v '/$' | sort | tr '\n' ' ')
[ "$zip_files" = "README.md kestrum-condense.exe kestrum.exe " ] || fail "the zip holds $zip_files"

start_xvfb
use_wine_prefix "$work/wine"
add_cleanup 'wineserver -k 2>/dev/null'
wine "$build/$name.exe" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Kestrum"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kestrum"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kestrum'
for file in kestrum.exe kestrum-condense.exe README.md Uninstall.exe; do
  [ -f "$installed/$file" ] || fail "not installed: $file"
done
[ -f "$menu/Kestrum.lnk" ] || fail "no Start-menu shortcut"
wine reg query "$uninstall_key" /v DisplayName | grep -q Kestrum || fail "not under installed programs"
if wine reg query 'HKCR\.srt' > /dev/null 2>&1; then
  fail "the installer took over .srt files"
fi
echo "PASS: installed into Program Files\\Kestrum, with a Start-menu shortcut and an uninstaller"

start_in_background wine "$installed/kestrum.exe"
main=$(wait_for_window "Make longer SRT-blocks")
sleep 1
quit_program "$main"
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
echo "PASS: the silent uninstall left no files, shortcut or entry behind"
