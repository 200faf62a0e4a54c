#!/usr/bin/env bash
# Cross-compiles the core, the command line and their tests for 64-bit
# Windows with MinGW-w64 into the folder above the windows preset's (or
# $WIN_BUILD_DIR), with $JOBS jobs (default: one per processor), and runs the
# tests under Wine, so the Win32 side of the platform file runs for real.
# GoogleTest is built from Debian's sources with the same toolchain, and
# uchardet and expat by scripts/build-uchardet-windows.sh and
# scripts/build-expat-windows.sh into the cache.
# When scripts/build-qt-windows.sh has built Qt for Windows, the window, its
# QtTest suites and the end-to-end run under Wine on Xvfb join them.
# Arguments go to ctest (scripts/test-windows-window.sh picks the window's).
set -euo pipefail
cd "$(dirname "$0")/.."

# Only the Windows scripts need the cross tools, Wine and NSIS, so this one
# asks for them (scripts/wine-installer.sh runs after it).
source scripts/dev-packages.sh
source scripts/windows-settings.sh
source scripts/build-settings.sh
scripts/setup-debian.sh "${windows_packages[@]}" "${display_packages[@]}"

scripts/build-uchardet-windows.sh
scripts/build-expat-windows.sh

mkdir -p "$windows_build"
build=$(realpath "$windows_build")
toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
werror=OFF
[ "${CI:-}" = true ] && werror=ON

# A private Wine folder, quiet and without a display: the tests are console
# programs. The build runs them too, to list their tests.
# One Wine server for the whole run instead of one per test program.
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null || true' EXIT
use_wine_prefix "$(realpath -m "$wine_prefix")" persistent

gtest=$build/googletest
if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$gtest/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest/install" > /dev/null
  cmake --build "$gtest/build" -j"$jobs"
  cmake --install "$gtest/build" > /dev/null
fi

if qt_windows_present; then
  # Qt's toolchain file finds that Qt and loads ours for the compilers.
  window=(-DKESTRUM_BUILD_UI=ON -DCMAKE_TOOLCHAIN_FILE="$qt_windows/lib/cmake/Qt6/qt.toolchain.cmake"
          -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain")
else
  echo "windows: skipping the window's Windows build and tests: no Qt for Windows in $qt_windows" \
       "(scripts/build-qt-windows.sh builds it)"
  window=(-DKESTRUM_BUILD_UI=OFF)
fi
cmake --preset windows -B "$build/kestrum" "${window[@]}" -DKESTRUM_WERROR=$werror \
  -DGTest_DIR="$gtest/install/lib/cmake/GTest" -DCMAKE_FIND_ROOT_PATH="$(realpath "$uchardet_windows");$(realpath "$expat_windows")" \
  > /dev/null
cmake --build "$build/kestrum" -j"$jobs"

# Now and then Wine loses the start of a test program under load: such a
# test, failed without a word, runs once more (see the script).
scripts/ctest-once-more.sh "$build/kestrum" -j"$jobs" "$@"
