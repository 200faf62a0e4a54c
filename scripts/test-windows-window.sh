#!/usr/bin/env bash
# The window's Windows build, proven under Wine: builds kestrum.exe with the
# Qt that scripts/build-qt-windows.sh made, runs the window's QtTest suites
# and the end-to-end run on a virtual X display (scripts/wine-window.sh),
# then the installer round trip (scripts/wine-installer.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
qt=${KESTRUM_QT_WINDOWS:-$HOME/.cache/kestrum/qt6-mingw64}
if [ ! -f "$qt/.complete" ]; then
  echo "no Qt for Windows in $qt: run scripts/build-qt-windows.sh first" >&2
  exit 1
fi
build=${WIN_BUILD_DIR:-build-win}
scripts/test-windows.sh -R '^ui\.'
scripts/wine-installer.sh "$build/kestrum"
