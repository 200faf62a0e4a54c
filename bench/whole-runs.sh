# shellcheck shell=bash disable=SC2154  # root and data: set by the benchmark that sources this
# What the benchmarks of whole kestrum-condense runs share. Sourced with
# `root` (the checkout) and `data` (the folder for the files) set: makes the
# folder, brings the release build (or $BUILD_DIR) up to date, and sets
# `condense` to its command line and `runs` to $RUNS (default 5).
source "$root/scripts/dev-packages.sh"
source "$root/scripts/build-settings.sh"
build=${BUILD_DIR:-$(preset_dir release)}
runs=${RUNS:-5}
"$root/scripts/setup-debian.sh" "${timing_packages[@]}"
mkdir -p "$data"
BUILD_DIR=$build "$root/scripts/build.sh" > /dev/null
condense=$root/$build/cli/kestrum-condense

# The median wall seconds and peak KiB of `runs` runs of kestrum-condense
# with arguments "$@" (a file, then any options), after one warm-up,
# written to $data/out; what it prints, warnings included, is left out.
measure() {
  "$condense" "$@" -o "$data/out" > /dev/null 2>&1
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M' "$condense" "$@" -o "$data/out" 2>&1 > /dev/null | tail -1
  done | sort -n | awk '{t[NR]=$1} {m[NR]=$2} END {n=int((NR+1)/2); print t[n], m[n]}'
}
