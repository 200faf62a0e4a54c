#!/usr/bin/env bash
# Times kestrum-condense reading a big film from standard input against
# reading the same file by name, and prints the medians of each way and
# their ratios to the file (wall time and peak memory): "- < FILE" (a file
# redirected) and "cat FILE | ... -" (a pipe). Each run writes the same
# output file, replacing the previous one. Needs /usr/bin/time and python3.
#   bench/run_stdin_bench.sh   (CUES=2500k, about 230 MB; RUNS=5; BENCH_WORK=/tmp/kestrum-bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=${BENCH_WORK:-/tmp/kestrum-bench}/stdin-data
source "$root/scripts/dev-packages.sh"
source "$root/scripts/build-settings.sh"
build=${BUILD_DIR:-$(preset_dir release)}
runs=${RUNS:-5}
cues=${CUES:-2500k}
"$root/scripts/setup-debian.sh" "${timing_packages[@]}"
mkdir -p "$data"
film=$data/n-$cues.srt
[ -f "$film" ] || python3 "$root/bench/make_srt.py" "$cues" -o "$film"
[ -d "$root/$build" ] || (cd "$root" && cmake --preset release -B "$build" > /dev/null)
cmake --build "$root/$build" --target kestrum-condense -j"$jobs" > /dev/null
condense=$root/$build/cli/kestrum-condense
out=$data/out.srt

# Median wall seconds and median peak KiB of `runs` runs of the shell
# command $1 (after one warm-up); the largest process counts, the program.
measure() {
  sh -c "$1" > /dev/null 2>&1
  local figures
  figures=$(for _ in $(seq "$runs"); do
    /usr/bin/time -f '%e %M' sh -c "$1" 2>&1 > /dev/null | tail -n 1
  done)
  echo "$(median 1 <<< "$figures") $(median 2 <<< "$figures")"
}

# The median of column $1 of the lines on standard input.
median() {
  cut -d ' ' -f "$1" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'
}
read -r file_s file_kib < <(measure "'$condense' -o '$out' '$film'")
cp "$out" "$data/by-name.srt"
read -r redirect_s redirect_kib < <(measure "'$condense' -o '$out' - < '$film'")
cmp -s "$out" "$data/by-name.srt" && same_redirect=yes || same_redirect=no
read -r pipe_s pipe_kib < <(measure "cat '$film' | '$condense' -o '$out' -")
cmp -s "$out" "$data/by-name.srt" && same_pipe=yes || same_pipe=no
awk -v fs="$file_s" -v fk="$file_kib" -v rs="$redirect_s" -v rk="$redirect_kib" \
  -v ps="$pipe_s" -v pk="$pipe_kib" -v bytes="$(stat -c %s "$film")" \
  -v sr="$same_redirect" -v sp="$same_pipe" 'BEGIN {
  printf "film: %.1f MiB\n", bytes / 1048576
  printf "FILE          %.3f s  %.1f MiB\n", fs, fk / 1024
  printf "- < FILE      %.3f s  %.1f MiB  time %.2fx, memory %.2fx the file (same result: %s)\n",
    rs, rk / 1024, rs / fs, rk / fk, sr
  printf "cat FILE | -  %.3f s  %.1f MiB  time %.2fx, memory %.2fx the file (same result: %s)\n",
    ps, pk / 1024, ps / fs, pk / fk, sp
  print "goal: standard input within 1.3x the time and memory of the file"
}'
