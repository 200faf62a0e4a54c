#!/usr/bin/env bash
# Everything CI runs: the normal build and tests (warnings as errors), the
# format and clang-tidy checks, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short fuzzing run over the committed corpus
# and beyond, the Windows build with the window under Wine (Qt for Windows
# unpacked into the cache from the vendor folder, never built here; uchardet
# for Windows cross-built into the cache once), its
# tests, the runs of the window and its installer, and the Debian package
# installed, started and removed as a user would meet it. Prints how long
# each stage took (the fuzzing's beside the installer's and the package's).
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
stage "qt for windows" scripts/build-qt-windows.sh --prebuilt
stage "uchardet for windows" scripts/build-uchardet-windows.sh
stage "expat for windows" scripts/build-expat-windows.sh
stage "windows" scripts/test-windows.sh
# The fuzzing run keeps one core busy for its minute; the installer's and the
# package's checks mostly wait on Wine, apt and a virtual display, so it runs
# beside them and its output follows theirs.
# Its packages are installed first, so that it never holds apt while the
# package's check installs and removes the package.
scripts/setup-debian.sh "${fuzz_packages[@]}"
fuzz_log=$(mktemp)
stage "fuzzing" fuzz/run.sh "${FUZZ_SECONDS:-60}" > "$fuzz_log" 2>&1 &
fuzz_pid=$!
trap 'kill "$fuzz_pid" 2> /dev/null || true; rm -f "$fuzz_log"' EXIT
stage "windows installer" scripts/wine-installer.sh "$windows_build/kestrum"
stage "package" scripts/package-deb.sh --check
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
cat "$fuzz_log"
[ "$fuzz_status" -eq 0 ] || { echo "=== fuzzing failed"; exit "$fuzz_status"; }
ccache --show-stats | grep -E "^ *(Hits|Misses):" || true
