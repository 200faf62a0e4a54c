#!/usr/bin/env bash
# Fetches and unpacks a Debian source package into a folder, for the scripts
# that cross-build a library for Windows from Debian's own sources, and
# prints where its sources are: of the host's VERSION when the archive serves
# it, else the nearest one it serves (scripts/source-choice.sh). A source
# unpacked there before is used again.
# apt-get source needs deb-src entries: when the apt sources have none, they
# are added beside the binary ones, in a file of their own.
# Usage: scripts/debian-source.sh FOLDER PACKAGE VERSION
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: scripts/debian-source.sh FOLDER PACKAGE VERSION" >&2; exit 2; }
folder=$1
package=$2
version=$3

unpacked() {
  find "$1" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1
}

mkdir -p "$folder"
found=$(unpacked "$folder")
if [ -n "$found" ]; then
  echo "$found"
  exit 0
fi

# shellcheck source=scripts/dev-packages.sh
source "$(dirname "$0")/dev-packages.sh"
"$(dirname "$0")/setup-debian.sh" "${source_packages[@]}" >&2
deb_src=/etc/apt/sources.list.d/kestrum-deb-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$deb_src" > /dev/null
  $sudo apt-get update -qq >&2
fi

# shellcheck source=scripts/source-choice.sh
source "$(dirname "$0")/source-choice.sh"
fetch_nearest_source "$folder" "$package" "$version"
