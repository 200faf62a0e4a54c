#!/usr/bin/env bash
# Everything CI runs: the normal build and tests (warnings as errors), the
# format and clang-tidy checks, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short fuzzing run over the committed corpus
# and beyond, the Windows build's tests under Wine (with the window and its
# installer when Qt for Windows has been built), and the Debian package
# installed, started and removed as a user would meet it. Prints how long
# each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

stage() {
  local name=$1
  shift
  local start=$SECONDS
  echo "=== $name"
  "$@"
  echo "=== $name: $((SECONDS - start)) s"
}

stage "build and test" scripts/test.sh
stage "code checks" scripts/check-code.sh
stage "sanitizers" scripts/test-sanitizers.sh
stage "fuzzing" fuzz/run.sh "${FUZZ_SECONDS:-60}"
stage "windows" scripts/test-windows.sh
source scripts/windows-settings.sh
if qt_windows_present; then
  stage "windows installer" scripts/wine-installer.sh "$windows_build/kestrum"
else
  echo "=== windows installer: skipped, no Qt for Windows (scripts/build-qt-windows.sh builds it)"
fi
stage "package" scripts/package-deb.sh --check
