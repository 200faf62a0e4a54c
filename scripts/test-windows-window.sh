#!/usr/bin/env bash
# The window's Windows build, proven under Wine: builds kestrum.exe with the
# Qt that scripts/build-qt-windows.sh made, runs the window's QtTest suites
# and the end-to-end run on a virtual X display (tests/e2e/wine-window.sh),
# then the installer round trip (scripts/wine-installer.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-settings.sh
if ! qt_windows_present; then
  echo "no Qt for Windows in $qt_windows: run scripts/build-qt-windows.sh first" >&2
  exit 1
fi
scripts/test-windows.sh -R '^ui\.'
scripts/wine-installer.sh "$windows_build/kestrum"
