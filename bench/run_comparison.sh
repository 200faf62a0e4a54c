#!/usr/bin/env bash
# Measures kestrum against the shared benchmark kit and prints the speed and
# memory goals as pass/fail lines. Needs a quiet machine; takes ~15 minutes.
#
#   bench/run_goals.sh            (RUNS=3 by default; BENCH_WORK=/tmp/kestrum-bench)
#
# 1. the kit's runner: baselines, the four peers and kestrum-condense on 100k
#    and 1M cues, normal (threshold 10) and squeezed (threshold 100);
# 2. a batch of 500 generated films of 1,500 cues in one call, against cp;
# 3. the window's Open and Condense of one file (bench/window_bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kit=${KESTRUM_BENCH_KIT:-$root/../shared/bench}
export BENCH_WORK=${BENCH_WORK:-/tmp/kestrum-bench}
work=$BENCH_WORK
build=$root/${BUILD_DIR:-build}

[ -x "$work/build/floor" ] && [ -d "$work/node/node_modules" ] || "$kit/setup.sh"
"$root/scripts/build.sh" > /dev/null
tool=$build/cli/kestrum-condense

TOOL="$tool -t {MIN} -o {OUT} {IN}" RUNS=${RUNS:-3} "$kit/run_peers.sh" 100k 1M > "$work/peers.log"

batch=$work/data/batch
if [ ! -f "$batch/film-500.srt" ]; then
  mkdir -p "$batch"
  for i in $(seq -w 1 500); do
    python3 "$kit/gen_srt.py" 1500 "$i" --bom -o "$batch/film-$i.srt" 2> /dev/null
  done
fi
hyperfine --style basic --warmup 1 --min-runs "${RUNS:-3}" --export-json "$work/results/batch.json" \
  -n cp --prepare "rm -rf $work/batch-copy && mkdir $work/batch-copy" \
  "cp $batch/film-???.srt $work/batch-copy/" \
  -n tool --prepare "rm -f $batch/*_10min.srt" "$tool $batch/film-???.srt > /dev/null" \
  > /dev/null

: > "$work/results/window.txt"
for run in 1 2 3 4 5; do
  echo "100k $(QT_QPA_PLATFORM=offscreen "$build/bench/window_bench" "$work/data/n-100k.srt" 2> /dev/null)" \
    >> "$work/results/window.txt"
done
# The 1M run also saves its result, which must be the command line's.
rm -f "$work/out/n-1M.window.srt"
timing=$(QT_QPA_PLATFORM=offscreen "$build/bench/window_bench" "$work/data/n-1M.srt" 10 \
  "$work/out/n-1M.window.srt" 2> /dev/null)
same=DIFFERS
cmp -s "$work/out/n-1M.window.srt" "$work/out/n-1M.tool.srt" && same=same
echo "1M $timing output $same" >> "$work/results/window.txt"

python3 "$root/bench/goals.py" "$work/results"
