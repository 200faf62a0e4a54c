#!/usr/bin/env bash
# Cross-compiles the core, the command line and their tests for 64-bit
# Windows with MinGW-w64 into build-win/ (or $WIN_BUILD_DIR) and runs the
# tests under Wine, so the Win32 side of the platform file runs for real.
# GoogleTest is built from Debian's sources with the same toolchain.
set -euo pipefail
cd "$(dirname "$0")/.."

# Only this script needs the cross tools, so it asks for them itself.
scripts/setup-debian.sh g++-mingw-w64-x86-64-posix googletest wine wine64

build=${WIN_BUILD_DIR:-build-win}
mkdir -p "$build"
build=$(realpath "$build")
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
jobs=${JOBS:-2}
werror=OFF
[ "${CI:-}" = true ] && werror=ON

# A private Wine folder, quiet and without a display: the tests are console
# programs. The build runs them too, to list their tests.
export WINEPREFIX=$build/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
unset DISPLAY WAYLAND_DISPLAY
# One Wine server for the whole run instead of one per test program.
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wineboot -i > /dev/null 2>&1

gtest=$build/googletest
if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest/install" > /dev/null
  cmake --build "$gtest/build" -j"$jobs"
  cmake --install "$gtest/build" > /dev/null
fi

cmake --preset windows -B "$build/kestrum" -DKESTRUM_WERROR=$werror \
  -DGTest_DIR="$gtest/install/lib/cmake/GTest" > /dev/null
cmake --build "$build/kestrum" -j"$jobs"
ctest --test-dir "$build/kestrum" --output-on-failure -j"$jobs"
