#!/usr/bin/env bash
# Set up, build and run every test, in the release preset's folder (or
# $BUILD_DIR) with $JOBS jobs (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/dev-packages.sh
scripts/setup-debian.sh "${gtest_packages[@]}" "${display_packages[@]}"
source scripts/build-settings.sh
scripts/build.sh -DKESTRUM_BUILD_TESTS=ON
ctest --test-dir "${BUILD_DIR:-$(preset_dir release)}" --output-on-failure -j"$jobs"
