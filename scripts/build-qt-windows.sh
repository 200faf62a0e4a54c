#!/usr/bin/env bash
# Puts a static Qt 6 for 64-bit Windows (MinGW-w64, posix threads) into the
# cache, with just what the window needs: Core, Gui, Widgets, Test, the
# Windows platform plugin and styles, and Qt SVG.
#
# When the shared vendor folder holds the Qt this script builds
# (qt6-mingw64-6.4.2-static.tar.xz), it checks its sha256 and unpacks it: a
# few seconds instead of an hour. Otherwise, or with --from-source, it
# builds: qtbase from Debian's own source package, of the same version as
# the host tools that provide moc, rcc and uic; Qt SVG from the checked
# tarball in the vendor folder. With --prebuilt it only unpacks, and fails
# when there is nothing to unpack (CI never builds Qt).
#
# Installs into the Qt prefix that scripts/windows-settings.sh names, in
# the cache outside the repository (KESTRUM_CACHE), and does
# nothing when that is already complete.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
start=$SECONDS
source scripts/windows-settings.sh
source scripts/dev-packages.sh
source scripts/build-settings.sh

how=any
case "${1:-}" in
  --from-source) how=source ;;
  --prebuilt) how=prebuilt ;;
  "") ;;
  *) echo "usage: scripts/build-qt-windows.sh [--from-source | --prebuilt]" >&2; exit 2 ;;
esac

prefix=$qt_windows
work=$prefix-build
vendor=${KESTRUM_VENDOR:-$repo/../shared/vendor}
qt_tarball=$vendor/qt6-mingw64-6.4.2-static.tar.xz
qt_sha256=942e26c714466ec0f637cca35d237a0ef5d1037dfb28ce5c4c2c6b387176f60c
qtsvg_tarball=$vendor/qtsvg-everywhere-src-6.4.2.tar.xz
qtsvg_sha256=b7f5c33044bc14926e9d7f3de46591e84ea943bb937592a5258fdfbd7f392cc6

if qt_windows_present; then
  echo "Qt for Windows is already in $prefix"
  exit 0
fi

# Unpacks beside the prefix and renames, so an interrupted unpack never
# leaves a prefix that looks complete.
unpack_prebuilt() {
  scripts/setup-debian.sh "${unpack_packages[@]}"
  echo "$qt_sha256  $qt_tarball" | sha256sum --check --quiet
  local part=$prefix.unpacking
  rm -rf "$part"
  mkdir -p "$part"
  tar -xJf "$qt_tarball" -C "$part" --strip-components=1
  [ -f "$part/.complete" ] || { echo "$qt_tarball holds no complete Qt" >&2; exit 1; }
  rm -rf "$prefix"
  mv "$part" "$prefix"
  echo "Qt for Windows unpacked from $qt_tarball into $prefix in $((SECONDS - start)) s"
}

if [ "$how" != source ] && [ -f "$qt_tarball" ]; then
  unpack_prebuilt
  exit 0
fi
if [ "$how" = prebuilt ]; then
  echo "no prebuilt Qt for Windows at $qt_tarball (scripts/build-qt-windows.sh builds it)" >&2
  exit 1
fi

scripts/setup-debian.sh "${windows_qt_packages[@]}"

echo "$qtsvg_sha256  $qtsvg_tarball" | sha256sum --check --quiet

# Debian's qtbase source (qt6-base) of the same version as the host tools.
host_qt=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$qt_tools_package")
read -r qtbase_package host_version <<< "$host_qt"
qtbase_src=$(scripts/debian-source.sh "$work" "$qtbase_package" "$host_version")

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
