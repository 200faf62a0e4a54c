#!/usr/bin/env bash
# Times `kestrum-condense -e auto` against naming the encoding
# (`-e windows-1252`) on a windows-1252 file of 1,000,000 cues, in turns,
# and prints the medians of wall time and peak memory with their ratios and
# the targets: automatic within 1.5 times the time of naming the encoding,
# peak memory within 2.5 times the file. Needs GNU time.
#   bench/run_encoding_bench.sh [RUNS]   (default 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-7}
data=${BENCH_WORK:-/tmp/kestrum-bench}/encoding-data
source "$root/scripts/dev-packages.sh"
source "$root/scripts/build-settings.sh"
build=${BUILD_DIR:-$(preset_dir release)}
"$root/scripts/setup-debian.sh" "${timing_packages[@]}"
mkdir -p "$data"
source="$data/film-1M-windows-1252.srt"
if [ ! -f "$source" ]; then
  python3 "$root/bench/make_srt.py" 1M -o "$data/film-1M-utf8.srt"
  # Cyrillic, CJK and emoji have no place in windows-1252: they become "?".
  iconv -c -f UTF-8 -t WINDOWS-1252//TRANSLIT "$data/film-1M-utf8.srt" > "$source"
fi
BUILD_DIR=$build "$root/scripts/build.sh" > /dev/null
condense="$root/$build/cli/kestrum-condense"

measure() {  # encoding: prints "seconds kilobytes"
  /usr/bin/time -f "%e %M" -o "$data/time.txt" "$condense" -e "$1" -o "$data/out-$1.srt" \
    "$source" > /dev/null
  cat "$data/time.txt"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$data/auto.txt"
: > "$data/named.txt"
measure auto > /dev/null  # warm-up: the file in the page cache
for _ in $(seq "$runs"); do
  measure auto >> "$data/auto.txt"
  measure windows-1252 >> "$data/named.txt"
done
cmp -s "$data/out-auto.srt" "$data/out-windows-1252.srt" || { echo "outputs differ" >&2; exit 1; }

file_kb=$(( $(stat -c %s "$source") / 1024 ))
auto_s=$(cut -d' ' -f1 "$data/auto.txt" | median)
named_s=$(cut -d' ' -f1 "$data/named.txt" | median)
auto_kb=$(cut -d' ' -f2 "$data/auto.txt" | median)
awk -v as="$auto_s" -v ns="$named_s" -v ak="$auto_kb" -v fk="$file_kb" -v n="$runs" 'BEGIN {
  printf "1,000,000 cues, windows-1252, %.1f MiB; medians of %d runs\n", fk / 1024, n
  printf "-e auto          %6.2f s  peak %6.1f MiB\n", as, ak / 1024
  printf "-e windows-1252  %6.2f s\n", ns
  printf "time ratio   %.2f (target 1.5): %s\n", as / ns, as / ns <= 1.5 ? "met" : "missed"
  printf "memory ratio %.2f (target 2.5): %s\n", ak / fk, ak / fk <= 2.5 ? "met" : "missed"
}'
