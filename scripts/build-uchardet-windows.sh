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
repo=$PWD
start=$SECONDS
source scripts/windows-settings.sh
source scripts/dev-packages.sh
source scripts/build-settings.sh

prefix=$uchardet_windows
work=$prefix-build

if uchardet_windows_present; then
  echo "uchardet for Windows is already in $prefix"
  exit 0
fi

scripts/setup-debian.sh "${mingw_packages[@]}"

host_uchardet=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$uchardet_package")
read -r uchardet_source version <<< "$host_uchardet"
source_dir=$(scripts/debian-source.sh "$work" "$uchardet_source" "$version")

# Its command-line tool and test program are not wanted; the test folder
# has no switch, so only the library is built.
cmake -S "$source_dir" -B "$work/build" \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DBUILD_BINARY=OFF \
  -DCMAKE_INSTALL_PREFIX="$prefix.installing" > /dev/null
cmake --build "$work/build" --target libuchardet -j"$jobs"

# Installs beside the prefix and renames, so an interrupted install never
# leaves a prefix that looks complete.
rm -rf "$prefix.installing"
cmake --install "$work/build" > /dev/null
touch "$prefix.installing/.complete"
rm -rf "$prefix"
mv "$prefix.installing" "$prefix"
echo "uchardet $version for Windows built into $prefix in $((SECONDS - start)) s"
