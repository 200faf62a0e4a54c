#!/usr/bin/env bash
# Times the core's stages (loading, merging, saving) with Google Benchmark on
# files that bench/make_srt.py generates once: 1,000, 100,000 and 1,000,000
# cues, and 1,000,000 cues squeezed into one block at threshold 100. Needs
# nothing beyond this repository.
#   bench/run_core_bench.sh [benchmark options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
data=${BENCH_WORK:-/tmp/kestrum-bench}/core-data
source "$root/scripts/dev-packages.sh"
source "$root/scripts/build-settings.sh"
build=${BUILD_DIR:-$(preset_dir release)}
"$root/scripts/setup-debian.sh" "${bench_packages[@]}"
mkdir -p "$data"
make_file() {  # name count options...
  local name=$1 count=$2
  shift 2
  [ -f "$data/$name.srt" ] || python3 "$root/bench/make_srt.py" "$count" "$@" -o "$data/$name.srt"
}
make_file n-1k 1k --bom
make_file n-100k 100k --bom
make_file n-1M 1M --bom
make_file sq-1M 1M --minutes 100
BUILD_DIR=$build "$root/scripts/build.sh" -DKESTRUM_BUILD_BENCH=ON > /dev/null
"$root/$build/bench/core_bench" "$data" "$@"
