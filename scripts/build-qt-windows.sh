#!/usr/bin/env bash
# Cross-builds a static Qt 6 for 64-bit Windows (MinGW-w64, posix threads)
# with just what the window needs: Core, Gui, Widgets, Test, the Windows
# platform plugin and styles, and Qt SVG. qtbase comes from Debian's own
# source package, of the same version as the host tools that provide moc,
# rcc and uic; Qt SVG from the checked tarball in the shared vendor folder.
#
# Installs into $KESTRUM_QT_WINDOWS (default ~/.cache/kestrum/qt6-mingw64),
# outside the repository, and does nothing when that is already complete.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
start=$SECONDS

cache=${KESTRUM_CACHE:-$HOME/.cache/kestrum}
prefix=${KESTRUM_QT_WINDOWS:-$cache/qt6-mingw64}
work=$cache/qt6-mingw64-build
jobs=${JOBS:-$(nproc)}
vendor=${KESTRUM_VENDOR:-$repo/../shared/vendor}
qtsvg_tarball=$vendor/qtsvg-everywhere-src-6.4.2.tar.xz
qtsvg_sha256=b7f5c33044bc14926e9d7f3de46591e84ea943bb937592a5258fdfbd7f392cc6

if [ -f "$prefix/.complete" ]; then
  echo "Qt for Windows is already in $prefix"
  exit 0
fi

scripts/setup-debian.sh g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev ninja-build xz-utils

# apt-get source needs deb-src entries; add them beside the binary ones.
deb_src=/etc/apt/sources.list.d/kestrum-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$deb_src" > /dev/null
  $sudo apt-get update -qq
fi

echo "$qtsvg_sha256  $qtsvg_tarball" | sha256sum --check --quiet

host_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev-tools)
mkdir -p "$work"
qtbase_src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
if [ -z "$qtbase_src" ]; then
  (cd "$work" && apt-get source -qq "qt6-base=$host_version")
  qtbase_src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
fi

# Wintab's header is not in Debian's source, so no tablet events; and
# without INPUT_opengl=no dynamic GL stays on, which the plugin cannot build.
cmake -S "$qtbase_src" -B "$work/qtbase" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_concurrent=OFF -DFEATURE_tabletevent=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no
cmake --build "$work/qtbase" -j"$jobs"
cmake --install "$work/qtbase"

rm -rf "$work/qtsvg-src"
mkdir -p "$work/qtsvg-src"
tar -xJf "$qtsvg_tarball" -C "$work/qtsvg-src" --strip-components=1
cmake -S "$work/qtsvg-src" -B "$work/qtsvg" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_BUILD_EXAMPLES=OFF \
  -DQT_BUILD_TESTS=OFF
cmake --build "$work/qtsvg" -j"$jobs"
cmake --install "$work/qtsvg"

touch "$prefix/.complete"
echo "Qt for Windows built into $prefix in $((SECONDS - start)) s"
