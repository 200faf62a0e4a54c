#!/usr/bin/env bash
# Times kestrum-condense on 1,000,000 cues written as TTML and as SAMI against
# the same cues as SRT, and prints the medians and their ratios (time and peak
# memory against the file) and whether each merges to the SRT's bytes. Needs
# /usr/bin/time and python3.
#   bench/run_markup_bench.sh          (RUNS=5; BENCH_WORK=/tmp/kestrum-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=${BENCH_WORK:-/tmp/kestrum-bench}/markup-data
source "$root/bench/whole-runs.sh"
[ -f "$data/n-1M.srt" ] || python3 "$root/bench/make_srt.py" 1M --lf -o "$data/n-1M.srt"
for format in ttml sami; do
  [ -f "$data/n-1M.$format" ] ||
    python3 "$root/bench/srt_to_markup.py" "$format" "$data/n-1M.srt" -o "$data/n-1M.$format"
done
read -r srt_s srt_kib < <(measure "$data/n-1M.srt")
"$condense" "$data/n-1M.srt" -o "$data/out-srt" > /dev/null
printf "SRT    %.3f s  %.1f MiB\n" "$srt_s" "$(echo "$srt_kib / 1024" | bc -l)"
for format in ttml sami; do
  read -r s kib < <(measure "$data/n-1M.$format")
  "$condense" "$data/n-1M.$format" -o "$data/out-$format" > /dev/null 2>&1
  cmp -s "$data/out-srt" "$data/out-$format" && same=yes || same=no
  bytes=$(stat -c %s "$data/n-1M.$format")
  awk -v f="$format" -v ss="$srt_s" -v s="$s" -v k="$kib" -v b="$bytes" -v same="$same" 'BEGIN {
    printf "%-6s %.3f s  %.1f MiB  (file %.1f MiB)  time/SRT %.2f (goal 3)  memory/file %.2f (goal 2.5)  same blocks as the SRT: %s\n",
      toupper(f), s, k / 1024, b / 1048576, s / ss, k * 1024 / b, same
  }'
done
