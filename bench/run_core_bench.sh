#!/usr/bin/env bash
# Generates the benchmark files (once) and runs the core's stage benchmarks.
#   bench/run_core_bench.sh [benchmark options]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kit=${KESTRUM_BENCH_KIT:-$root/../shared/bench}
data=${BENCH_WORK:-/tmp/kestrum-bench}/data
mkdir -p "$data"
make_file() {  # name count options...
  local name=$1 count=$2; shift 2
  [ -f "$data/$name.srt" ] || python3 "$kit/gen_srt.py" "$count" 42 "$@" -o "$data/$name.srt"
}
make_file n-1k 1k --bom
make_file n-100k 100k --bom
make_file n-1M 1M --bom
make_file sq-1M 1M --minutes 100
BUILD_DIR=${BUILD_DIR:-build} "$root/scripts/build.sh" > /dev/null
"$root/${BUILD_DIR:-build}/bench/core_bench" "$data" "$@"
