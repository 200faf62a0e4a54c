#!/usr/bin/env bash
# Times kestrum-condense on 1,000,000 cues written as ASS, SubViewer, SBV and
# MicroDVD against the same cues as SRT, and prints the medians, each
# format's ratio to SRT (time, and peak memory against its file's size) and
# whether it merges to the bytes of the SRT of the cues as the format holds
# them. Needs /usr/bin/time and python3.
#   bench/run_formats_read_bench.sh    (RUNS=5; BENCH_WORK=/tmp/kestrum-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=${BENCH_WORK:-/tmp/kestrum-bench}/formats-read-data
source "$root/bench/whole-runs.sh"
formats=(ass subviewer sbv microdvd)
[ -f "$data/n-1M.srt" ] || python3 "$root/bench/make_srt.py" 1M --lf -o "$data/n-1M.srt"
for format in "${formats[@]}"; do
  [ -f "$data/n-1M.$format" ] ||
    python3 "$root/bench/srt_to_formats.py" "$data/n-1M.srt" "$format" -o "$data/n-1M.$format" \
      --srt "$data/n-1M-as-$format.srt"
done
read -r srt_s srt_kib < <(measure "$data/n-1M.srt")
printf 'SRT        %.3f s  %.1f MiB\n' "$srt_s" "$(awk -v k="$srt_kib" 'BEGIN {print k / 1024}')"
for format in "${formats[@]}"; do
  read -r s kib < <(measure "$data/n-1M.$format")
  "$condense" "$data/n-1M.$format" -o "$data/out-format" > /dev/null 2>&1
  "$condense" "$data/n-1M-as-$format.srt" -o "$data/out-srt" > /dev/null 2>&1
  cmp -s "$data/out-format" "$data/out-srt" && same=yes || same=no
  bytes=$(stat -c %s "$data/n-1M.$format")
  awk -v f="$format" -v s="$s" -v k="$kib" -v b="$bytes" -v ss="$srt_s" -v same="$same" 'BEGIN {
    printf "%-10s %.3f s  %.1f MiB  (file %.1f MiB)  time/SRT %.2f (goal 1.5), peak/file %.2f (goal 2.5), same as its SRT: %s\n",
      f, s, k / 1024, b / 1048576, s / ss, k * 1024 / b, same
  }'
done
