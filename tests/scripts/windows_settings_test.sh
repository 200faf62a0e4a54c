#!/usr/bin/env bash
# The Windows stages find Qt and uchardet for Windows where KESTRUM_CACHE says: every
# script that builds for Windows or runs Wine takes its places from
# scripts/windows-settings.sh, which follows KESTRUM_CACHE, and none names
# the cache itself.
# Usage: tests/scripts/windows_settings_test.sh
set -euo pipefail
# shellcheck source=tests/scripts/script-test.sh
source "$(dirname "$0")/script-test.sh"

# Prints what the settings file makes of the environment given as arguments.
settings() {
  env -u KESTRUM_CACHE -u KESTRUM_QT_WINDOWS -u KESTRUM_UCHARDET_WINDOWS -u WIN_BUILD_DIR \
    -u KESTRUM_WINE_PREFIX HOME="$work/home" "$@" \
    bash -c 'source "$1"; echo "$kestrum_cache|$qt_windows|$uchardet_windows|$windows_build|$wine_prefix"
             echo "$WINEDEBUG"
             qt_windows_present && echo present || echo absent
             uchardet_windows_present && echo present || echo absent' _ \
    "$repo/scripts/windows-settings.sh" | paste -sd'|'
}

expect() {
  local got
  got=$(settings "${@:2}")
  [ "$got" = "$1" ] || fail "with ${*:2}: $got, not $1"
}

home_cache=$work/home/.cache/kestrum
expect "$home_cache|$home_cache/qt6-mingw64|$home_cache/uchardet-mingw64|build-win|build-win/wine|-all|absent|absent"
cache=$work/cache
expect "$cache|$cache/qt6-mingw64|$cache/uchardet-mingw64|build-win|build-win/wine|-all|absent|absent" \
  KESTRUM_CACHE="$cache"
mkdir -p "$cache/qt6-mingw64"
touch "$cache/qt6-mingw64/.complete"
expect "$cache|$cache/qt6-mingw64|$cache/uchardet-mingw64|build-win|build-win/wine|-all|present|absent" \
  KESTRUM_CACHE="$cache"
mkdir -p "$cache/uchardet-mingw64"
expect "$cache|$cache/qt6-mingw64|$cache/uchardet-mingw64|build-win|build-win/wine|-all|present|absent" \
  KESTRUM_CACHE="$cache"
touch "$cache/uchardet-mingw64/.complete"
expect "$cache|$cache/qt6-mingw64|$cache/uchardet-mingw64|build-win|build-win/wine|-all|present|present" \
  KESTRUM_CACHE="$cache"
expect "$cache|$work/qt|$work/uchardet|build-win|build-win/wine|-all|absent|absent" KESTRUM_CACHE="$cache" \
  KESTRUM_QT_WINDOWS="$work/qt" KESTRUM_UCHARDET_WINDOWS="$work/uchardet"
expect "$home_cache|$home_cache/qt6-mingw64|$home_cache/uchardet-mingw64|$work/win|$work/win/wine|-all|absent|absent" \
  WIN_BUILD_DIR="$work/win"

# The cache and Wine's settings are named in the settings file alone, and
# every script that runs Wine or looks for the Qt or uchardet takes them
# from there.
cd "$repo"
named_elsewhere=$(git grep -l -E '\.cache/kestrum|(qt6|uchardet)-mingw64([^-]|$)|WINEDLLOVERRIDES=|WINEDEBUG=' -- \
  'scripts/*.sh' 'tests/e2e/*.sh' ':!scripts/windows-settings.sh' || true)
[ -z "$named_elsewhere" ] || fail "named outside scripts/windows-settings.sh: $named_elsewhere"
for script in $(git grep -l -E '^\s*(wine|wineserver|wineboot) |(qt|uchardet)_windows' -- 'scripts/*.sh' \
                  'tests/e2e/*.sh' ':!scripts/windows-settings.sh'); do
  grep -q 'windows-settings.sh' "$script" || fail "$script does not take scripts/windows-settings.sh"
done

finish "the Windows settings follow KESTRUM_CACHE and are named once"
