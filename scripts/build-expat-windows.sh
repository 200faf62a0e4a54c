#!/usr/bin/env bash
# Puts a static expat for 64-bit Windows (MinGW-w64) into the cache: the
# library and its headers, for reading TTML. Built from Debian's own source
# package, of the same version as the host's libexpat1-dev.
#
# Installs into the expat prefix that scripts/windows-settings.sh names, in
# the cache outside the repository (KESTRUM_CACHE), and does nothing when
# that is already complete.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/windows-settings.sh
source scripts/dev-packages.sh
source scripts/build-settings.sh
source scripts/windows-library.sh

# Only the library: its tools, examples, tests and documentation are not
# wanted. Nor are document type definitions, which TTML never needs: without
# them no entity is declared, so none can be expanded without end (and
# Debian's patches test XML_DTD as a number, which CMake defines empty).
cross_build_debian_library "$expat_windows" "$expat_package" expat expat \
  -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
  -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF \
  -DEXPAT_DTD=OFF
