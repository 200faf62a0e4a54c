#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
# CI holds the build to no warnings at all.
werror=()
[ "${CI:-}" = true ] && werror=(-DKESTRUM_WERROR=ON)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "${werror[@]}" "$@" > /dev/null
cmake --build "$build" -j"$(nproc)"
