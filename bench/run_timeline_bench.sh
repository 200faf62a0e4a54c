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
source "$root/bench/whole-runs.sh"
[ -f "$data/n-1M.srt" ] || python3 "$root/bench/make_srt.py" 1M -o "$data/n-1M.srt"

QT_QPA_PLATFORM=offscreen "$root/$build/bench/timeline_bench" "$data/n-1M.srt" 10 "$runs"

read -r srt_s _ < <(measure "$data/n-1M.srt" -f srt)
read -r svg_s _ < <(measure "$data/n-1M.srt" -f svg)
svg_bytes=$(stat -c %s "$data/out")
awk -v a="$srt_s" -v b="$svg_s" -v size="$svg_bytes" 'BEGIN {
  printf "kestrum-condense -f srt %.3f s, -f svg %.3f s (%.2fx)\n", a, b, b / a
  printf "SVG %d bytes (goal: under 2,000,000)\n", size
}'
