#!/usr/bin/env bash
# Puts a static uchardet for 64-bit Windows (MinGW-w64) into the cache: the
# library and its header, for the detector that automatic reading starts
# from. Built from Debian's own source package, of the same version as the
# host's libuchardet-dev, so both builds read files with the same detector.
#
# Installs into the uchardet prefix that scripts/windows-settings.sh names,
# in the cache outside the repository (KESTRUM_CACHE), and does nothing when
# that is already complete.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-settings.sh
source scripts/dev-packages.sh
source scripts/build-settings.sh
source scripts/windows-library.sh

# Its command-line tool and test program are not wanted; the test folder
# has no switch, so only the library is built.
cross_build_debian_library "$uchardet_windows" "$uchardet_package" . libuchardet -DBUILD_BINARY=OFF
