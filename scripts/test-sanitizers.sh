#!/usr/bin/env bash
# Builds every test (core, command line, window) with AddressSanitizer and
# UndefinedBehaviorSanitizer into the asan preset's folder (or
# $ASAN_BUILD_DIR) and runs them, $JOBS at a time (default: one per
# processor); any report fails the run. Each GoogleTest program runs once as
# a whole: a sanitized process takes 0.4 s to start and end, more than most
# cases take.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/dev-packages.sh
scripts/setup-debian.sh "${gtest_packages[@]}" "${display_packages[@]}"
source scripts/build-settings.sh
build=${ASAN_BUILD_DIR:-$(preset_dir asan)}

cmake --preset asan -B "$build" > /dev/null
cmake --build "$build" -j"$jobs"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0
ctest --test-dir "$build" --output-on-failure -j"$jobs"
