#!/usr/bin/env bash
# Set up, build and start the window, from the release preset's folder
# (or $BUILD_DIR), as scripts/build.sh builds it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
source scripts/build-settings.sh
exec "${BUILD_DIR:-$(preset_dir release)}/app/kestrum" "$@"
