#!/usr/bin/env bash
# Configures with the release preset and builds into its folder (or $BUILD_DIR)
# with $JOBS jobs (default: one per processor).
# Further arguments go to the configure step, e.g. -DKESTRUM_BUILD_TESTS=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-settings.sh
build=${BUILD_DIR:-$(preset_dir release)}
# CI holds the build to no warnings at all.
werror=()
[ "${CI:-}" = true ] && werror=(-DKESTRUM_WERROR=ON)
cmake --preset release -B "$build" "${werror[@]}" "$@" > /dev/null
cmake --build "$build" -j"$jobs"
