#!/usr/bin/env bash
# Times kestrum-condense on 1,000,000 clean cues, read as they are and with
# --repair, and on a damaged copy of them (bench/damage_srt.py: no numbers,
# one-digit hours, a blank line inside every tenth cue's text) with
# --repair, side by side in one run; prints the medians, the ratios to the
# plain reading of the clean file and each peak memory against its file.
#   bench/run_repair_bench.sh          (RUNS=5; BENCH_WORK=/tmp/kestrum-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=${BENCH_WORK:-/tmp/kestrum-bench}/repair-data
source "$root/bench/whole-runs.sh"
clean=$data/n-1M.srt
damaged=$data/damaged-1M.srt
[ -f "$clean" ] || python3 "$root/bench/make_srt.py" 1M -o "$clean"
[ -f "$damaged" ] || python3 "$root/bench/damage_srt.py" "$clean" -o "$damaged"

# One timed run of each way in turn, `runs` times after a warm-up, so that
# the machine's ups and downs fall on all of them alike; prints the median
# wall seconds and peak KiB of each way, a line each.
ways=("$clean" "--repair $clean" "--repair $damaged")
for way in "${ways[@]}"; do
  # shellcheck disable=SC2086  # the way is its words
  "$condense" $way -o "$data/out.srt" > /dev/null 2>&1
done
for _ in $(seq "$runs"); do
  for i in "${!ways[@]}"; do
    # shellcheck disable=SC2086
    echo "$i $(/usr/bin/time -f '%e %M' "$condense" ${ways[i]} -o "$data/out.srt" 2>&1 > /dev/null |
      tail -n 1)"
  done
done > "$data/figures"
median() {
  awk -v way="$1" -v col="$2" '$1 == way {print $col}' "$data/figures" | sort -n |
    awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'
}
"$condense" "$clean" -o "$data/plain.srt" > /dev/null
"$condense" --repair "$clean" -o "$data/repaired.srt" > /dev/null
cmp -s "$data/plain.srt" "$data/repaired.srt" && same=yes || same=no
awk -v ps="$(median 0 2)" -v pk="$(median 0 3)" -v rs="$(median 1 2)" -v rk="$(median 1 3)" \
  -v ds="$(median 2 2)" -v dk="$(median 2 3)" -v cb="$(stat -c %s "$clean")" \
  -v db="$(stat -c %s "$damaged")" -v same="$same" 'BEGIN {
  printf "clean file %.1f MiB, damaged file %.1f MiB\n", cb / 1048576, db / 1048576
  printf "clean, as it is     %.3f s  %.1f MiB  memory %.2fx the file\n", ps, pk / 1024, pk * 1024 / cb
  printf "clean, --repair     %.3f s  %.1f MiB  memory %.2fx the file  time %.2fx (goal 1.2)\n",
    rs, rk / 1024, rk * 1024 / cb, rs / ps
  printf "damaged, --repair   %.3f s  %.1f MiB  memory %.2fx the file  time %.2fx (goal 1.5)\n",
    ds, dk / 1024, dk * 1024 / db, ds / ps
  printf "same result for the clean file: %s (times are written alike)\n", same
}'
