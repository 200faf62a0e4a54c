# shellcheck shell=bash
# Sourced by the scripts that cross-build a library for 64-bit Windows
# (MinGW-w64) from Debian's own source package, of the same version as the
# host's development package, so both builds behave alike. Where the archive
# serves no source of that version, the nearest one it serves is built
# (scripts/source-choice.sh), and the version built is kept for the notice.

# shellcheck source=scripts/build-settings.sh
source "$(dirname "${BASH_SOURCE[0]}")/build-settings.sh"

# cross_build_debian_library PREFIX PACKAGE FOLDER TARGET [CMAKE_OPTION...]
# Builds CMake target TARGET of the source of the installed Debian PACKAGE,
# whose CMakeLists.txt is in FOLDER of it (. for its top), and installs it into PREFIX, static; does nothing when PREFIX is already
# complete. Installs beside the prefix and renames, so an interrupted
# install never leaves a prefix that looks complete.
cross_build_debian_library() {
  local prefix=$1 package=$2 folder=$3 target=$4
  shift 4
  local work=$prefix-build start=$SECONDS name version source_dir
  if [ -f "$prefix/.complete" ]; then
    echo "$package for Windows is already in $prefix"
    return 0
  fi
  scripts/setup-debian.sh "${mingw_packages[@]}"
  read -r name version <<< "$(dpkg-query -W -f='${source:Package} ${source:Version}' "$package")"
  source_dir=$(scripts/debian-source.sh "$work" "$name" "$version")
  cmake -S "$source_dir/$folder" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix.installing" "$@" > /dev/null
  cmake --build "$work/build" --target "$target" -j"$jobs"
  rm -rf "$prefix.installing"
  cmake --install "$work/build" > /dev/null
  # The version built, for the notice the Windows packages carry.
  dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version > "$prefix.installing/debian-version"
  touch "$prefix.installing/.complete"
  rm -rf "$prefix"
  mv "$prefix.installing" "$prefix"
  echo "$name $(cat "$prefix/debian-version") for Windows built into $prefix in $((SECONDS - start)) s"
}
