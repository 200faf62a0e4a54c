# shellcheck shell=bash disable=SC2034  # sourced: the variables are for the caller
# Sourced by every script that builds for Windows or runs that build under
# Wine: where the cache, the Qt for Windows and the Windows build are, and
# how Wine runs. Each is set here once; the variables in capitals override.

# What is kept between runs, outside the repository.
kestrum_cache=${KESTRUM_CACHE:-$HOME/.cache/kestrum}
# The Qt for Windows that scripts/build-qt-windows.sh installs.
qt_windows=${KESTRUM_QT_WINDOWS:-$kestrum_cache/qt6-mingw64}
# The static uchardet for Windows that scripts/build-uchardet-windows.sh
# installs.
uchardet_windows=${KESTRUM_UCHARDET_WINDOWS:-$kestrum_cache/uchardet-mingw64}
# The static expat for Windows that scripts/build-expat-windows.sh installs.
expat_windows=${KESTRUM_EXPAT_WINDOWS:-$kestrum_cache/expat-mingw64}
# The Windows build, relative to the repository: the folder that holds the
# windows preset's (GoogleTest's build sits beside it); its tests' Wine folder.
# shellcheck source=scripts/build-settings.sh
source "$(dirname "${BASH_SOURCE[0]}")/build-settings.sh"
windows_build=${WIN_BUILD_DIR:-$(dirname "$(preset_dir windows)")}
wine_prefix=${KESTRUM_WINE_PREFIX:-$windows_build/wine}

# Quiet, and without what no test needs: menu entries on the desktop, .NET
# and the browser engine (whose installers would be offered at first boot).
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"

qt_windows_present() {
  [ -f "$qt_windows/.complete" ]
}

uchardet_windows_present() {
  [ -f "$uchardet_windows/.complete" ]
}

expat_windows_present() {
  [ -f "$expat_windows/.complete" ]
}

# Makes folder $1 the Wine prefix, setting it up on first use. With
# "persistent" as $2 its Wine server stays up between programs, for a run of
# many short ones; the caller ends it (wineserver -k).
use_wine_prefix() {
  export WINEPREFIX=$1
  mkdir -p "$WINEPREFIX"
  [ "${2:-}" != persistent ] || wineserver -p
  wineboot -i > /dev/null 2>&1
}
