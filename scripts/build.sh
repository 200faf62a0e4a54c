#!/usr/bin/env bash
# Configures with the release preset and builds into build/ (or $BUILD_DIR).
# Further arguments go to the configure step, e.g. -DKESTRUM_BUILD_TESTS=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
# CI holds the build to no warnings at all.
werror=()
[ "${CI:-}" = true ] && werror=(-DKESTRUM_WERROR=ON)
cmake --preset release -B "$build" "${werror[@]}" "$@" > /dev/null
cmake --build "$build" -j"$(nproc)"
