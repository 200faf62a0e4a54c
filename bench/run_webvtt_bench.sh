#!/usr/bin/env bash
# Times kestrum-condense on 1,000,000 cues written as WebVTT against the same
# cues as SRT, and prints the medians and their ratio (time and peak memory)
# with the file sizes. Each run replaces the previous output. Needs
# /usr/bin/time and python3.
#   bench/run_webvtt_bench.sh          (RUNS=5; BENCH_WORK=/tmp/kestrum-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=${BENCH_WORK:-/tmp/kestrum-bench}/webvtt-data
source "$root/bench/whole-runs.sh"
[ -f "$data/n-1M.srt" ] || python3 "$root/bench/make_srt.py" 1M --lf -o "$data/n-1M.srt"
[ -f "$data/n-1M.vtt" ] || python3 "$root/bench/srt_to_vtt.py" "$data/n-1M.srt" -o "$data/n-1M.vtt"
read -r srt_s srt_kib < <(measure "$data/n-1M.srt")
read -r vtt_s vtt_kib < <(measure "$data/n-1M.vtt")
"$condense" "$data/n-1M.srt" -o "$data/out-srt" > /dev/null
"$condense" "$data/n-1M.vtt" -o "$data/out-vtt" > /dev/null
cmp -s "$data/out-srt" "$data/out-vtt" && same=yes || same=no
vtt_bytes=$(stat -c %s "$data/n-1M.vtt")
awk -v ss="$srt_s" -v sk="$srt_kib" -v vs="$vtt_s" -v vk="$vtt_kib" -v vb="$vtt_bytes" -v same="$same" 'BEGIN {
  printf "SRT    %.3f s  %.1f MiB\n", ss, sk / 1024
  printf "WebVTT %.3f s  %.1f MiB  (file %.1f MiB)\n", vs, vk / 1024, vb / 1048576
  printf "time WebVTT/SRT %.2f (goal 1.5), peak memory / WebVTT file %.2f (goal 2.5)\n", vs / ss, vk * 1024 / vb
  printf "same result as the SRT: %s\n", same
}'
