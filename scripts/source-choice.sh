# shellcheck shell=bash
# Sourced by scripts/debian-source.sh (and its test): which version of a
# Debian source package to fetch, and the fetch itself. The archive may list
# a version it does not serve (a security update's files may not be
# mirrored), and may not list the host's own version at all, so the choice is
# made by what really downloads: the host's version first, then every other
# version the archive lists, newest first, until one comes.

# source_versions_to_try PACKAGE HOST_VERSION
# Prints HOST_VERSION, then the other versions of source PACKAGE that
# apt-cache lists, newest first, one a line.
source_versions_to_try() {
  local package=$1 host=$2 candidate listed=()
  echo "$host"
  while read -r candidate; do
    [ "$candidate" = "$host" ] || listed+=("$candidate")
  done < <(apt-cache showsrc "$package" 2> /dev/null | sed -n 's/^Version: //p' | sort -u)
  newest_first "${listed[@]}"
}

# newest_first VERSION...: the versions in Debian's order, newest first.
newest_first() {
  local sorted=() version i
  for version in "$@"; do
    i=${#sorted[@]}
    while [ "$i" -gt 0 ] && dpkg --compare-versions "$version" gt "${sorted[i - 1]}"; do
      sorted[i]=${sorted[i - 1]}
      i=$((i - 1))
    done
    sorted[i]=$version
  done
  [ ${#sorted[@]} -eq 0 ] || printf '%s\n' "${sorted[@]}"
}

# fetch_nearest_source FOLDER PACKAGE HOST_VERSION
# Unpacks into FOLDER the first version of source PACKAGE that downloads, in
# the order above, and prints the unpacked folder; says on stderr which
# version came when it is not the host's. Each try is unpacked aside and
# moved in, so a failed or interrupted one is never used.
fetch_nearest_source() {
  local folder=$1 package=$2 host=$3 version fetching=$1/.fetching unpacked tried=()
  while read -r version; do
    tried+=("$version")
    rm -rf "$fetching"
    mkdir -p "$fetching"
    if (cd "$fetching" && apt-get source -qq "$package=$version" >&2); then
      unpacked=$(find "$fetching" -mindepth 1 -maxdepth 1 -type d -name "$package-*" | head -n 1)
      mv "$unpacked" "$folder/"
      rm -rf "$fetching"
      [ "$version" = "$host" ] ||
        echo "no source of the host's $package $host could be fetched; took $package $version" >&2
      echo "$folder/$(basename "$unpacked")"
      return 0
    fi
  done < <(source_versions_to_try "$package" "$host")
  rm -rf "$fetching"
  echo "no source of $package could be fetched (tried: ${tried[*]})" >&2
  return 1
}
