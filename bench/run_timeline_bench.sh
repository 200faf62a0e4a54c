#!/usr/bin/env bash
# Times the timeline on a film of 1,000,000 cues (bench/make_srt.py): the
# merge, the merge with the timeline recorded, drawing the Timeline tab and
# writing the SVG (timeline_bench, medians in one process); then whole
# kestrum-condense runs with -f svg against -f srt, and the SVG's size
# against its goal of 2 MB.
#   bench/run_timeline_bench.sh        (RUNS=5; BENCH_WORK=/tmp/kestrum-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=${BENCH_WORK:-/tmp/kestrum-bench}/timeline-data
source "$root/scripts/dev-packages.sh"
source "$root/scripts/build-settings.sh"
build=${BUILD_DIR:-$(preset_dir release)}
runs=${RUNS:-5}
"$root/scripts/setup-debian.sh" "${timing_packages[@]}"
mkdir -p "$data"
[ -f "$data/n-1M.srt" ] || python3 "$root/bench/make_srt.py" 1M -o "$data/n-1M.srt"
BUILD_DIR=$build "$root/scripts/build.sh" > /dev/null
condense=$root/$build/cli/kestrum-condense

QT_QPA_PLATFORM=offscreen "$root/$build/bench/timeline_bench" "$data/n-1M.srt" 10 "$runs"

# Median wall seconds of `runs` whole runs in format $1 (after one warm-up).
measure() {
  "$condense" -f "$1" "$data/n-1M.srt" -o "$data/out.$1" > /dev/null
  for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e' "$condense" -f "$1" "$data/n-1M.srt" -o "$data/out.$1" 2>&1 > /dev/null
  done | sort -n | awk '{t[NR]=$1} END {print t[int((NR+1)/2)]}'
}
srt_s=$(measure srt)
svg_s=$(measure svg)
svg_bytes=$(stat -c %s "$data/out.svg")
awk -v a="$srt_s" -v b="$svg_s" -v size="$svg_bytes" 'BEGIN {
  printf "kestrum-condense -f srt %.3f s, -f svg %.3f s (%.2fx)\n", a, b, b / a
  printf "SVG %d bytes (goal: under 2,000,000)\n", size
}'
