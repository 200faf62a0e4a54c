#!/usr/bin/env bash
# The Windows stages find Qt for Windows where KESTRUM_CACHE says: every
# script that builds for Windows or runs Wine takes its places from
# scripts/windows-settings.sh, which follows KESTRUM_CACHE, and none names
# the cache itself.
# Usage: tests/scripts/windows_settings_test.sh
set -euo pipefail
# shellcheck source=tests/scripts/script-test.sh
source "$(dirname "$0")/script-test.sh"

# Prints what the settings file makes of the environment given as arguments.
settings() {
  env -u KESTRUM_CACHE -u KESTRUM_QT_WINDOWS -u WIN_BUILD_DIR -u KESTRUM_WINE_PREFIX HOME="$work/home" \
    "$@" bash -c 'source "$1"; echo "$kestrum_cache|$qt_windows|$windows_build|$wine_prefix|$WINEDEBUG"
                  qt_windows_present && echo present || echo absent' _ \
    "$repo/scripts/windows-settings.sh" | paste -sd'|'
}

expect() {
  local got
  got=$(settings "${@:2}")
  [ "$got" = "$1" ] || fail "with ${*:2}: $got, not $1"
}

expect "$work/home/.cache/kestrum|$work/home/.cache/kestrum/qt6-mingw64|build-win|build-win/wine|-all|absent"
expect "$work/cache|$work/cache/qt6-mingw64|build-win|build-win/wine|-all|absent" KESTRUM_CACHE="$work/cache"
mkdir -p "$work/cache/qt6-mingw64"
touch "$work/cache/qt6-mingw64/.complete"
expect "$work/cache|$work/cache/qt6-mingw64|build-win|build-win/wine|-all|present" KESTRUM_CACHE="$work/cache"
expect "$work/cache|$work/qt|build-win|build-win/wine|-all|absent" KESTRUM_CACHE="$work/cache" \
  KESTRUM_QT_WINDOWS="$work/qt"
expect "$work/home/.cache/kestrum|$work/home/.cache/kestrum/qt6-mingw64|$work/win|$work/win/wine|-all|absent" \
  WIN_BUILD_DIR="$work/win"

# The cache and Wine's settings are named in the settings file alone, and
# every script that runs Wine or looks for the Qt takes them from there.
cd "$repo"
named_elsewhere=$(git grep -l -E '\.cache/kestrum|qt6-mingw64[^-]|WINEDLLOVERRIDES=|WINEDEBUG=' -- \
  'scripts/*.sh' 'tests/e2e/*.sh' ':!scripts/windows-settings.sh' || true)
[ -z "$named_elsewhere" ] || fail "named outside scripts/windows-settings.sh: $named_elsewhere"
for script in $(git grep -l -E '^\s*(wine|wineserver|wineboot) |qt_windows' -- 'scripts/*.sh' 'tests/e2e/*.sh' \
                  ':!scripts/windows-settings.sh'); do
  grep -q 'windows-settings.sh' "$script" || fail "$script does not take scripts/windows-settings.sh"
done

finish "the Windows settings follow KESTRUM_CACHE and are named once"
