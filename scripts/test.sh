#!/usr/bin/env bash
# Set up, build and run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/dev-packages.sh
scripts/setup-debian.sh "${gtest_packages[@]}" "${display_packages[@]}"
scripts/build.sh -DKESTRUM_BUILD_TESTS=ON
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j"$(nproc)"
