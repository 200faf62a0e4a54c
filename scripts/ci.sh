#!/usr/bin/env bash
# Everything CI runs: the normal build and tests (warnings as errors), the
# format and clang-tidy checks, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short fuzzing run over the committed corpus
# and beyond, the Windows build with the window under Wine (Qt for Windows
# unpacked into the cache from the vendor folder, never built here; uchardet
# for Windows cross-built into the cache once), its
# tests, the runs of the window and its installer, and the Debian package
# installed, started and removed as a user would meet it. Prints how long
# each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-settings.sh
source scripts/dev-packages.sh

# The stages build the same sources several times (the package's build is
# the release build again; the code checks rebuild it): a compiler cache in
# the cache folder makes those repeats, and whole runs on a kept cache,
# cheap.
scripts/setup-debian.sh "${cache_packages[@]}"
export CCACHE_DIR=${CCACHE_DIR:-$kestrum_cache/ccache} CCACHE_BASEDIR=$PWD
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache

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
stage "qt for windows" scripts/build-qt-windows.sh --prebuilt
stage "uchardet for windows" scripts/build-uchardet-windows.sh
stage "expat for windows" scripts/build-expat-windows.sh
stage "windows" scripts/test-windows.sh
stage "windows installer" scripts/wine-installer.sh "$windows_build/kestrum"
stage "package" scripts/package-deb.sh --check
ccache --show-stats | grep -E "^ *(Hits|Misses):" || true
