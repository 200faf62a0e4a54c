#!/usr/bin/env bash
# Measures kestrum against the peers and baselines of the shared benchmark kit
# and prints the table of docs/performance.md, with a pass/fail
# line for each speed and memory target. Needs a quiet machine; takes about
# 15 minutes.
#
#   bench/run_comparison.sh       (RUNS=3 by default; BENCH_WORK=/tmp/kestrum-bench)
#
# The kit is not part of this repository: it is looked for in ../shared/bench
# beside the repository, or wherever $KESTRUM_BENCH_KIT points. It brings the
# peers (other implementations of the same merge), the baselines (cp and
# reading the whole file), its own file generator and its runner.
# 1. the kit's runner: baselines, the four peers and kestrum-condense on 100k
#    and 1M cues, normal (threshold 10) and squeezed (threshold 100);
# 2. a batch of 500 generated films of 1,500 cues in one call, against cp;
# 3. the window's Open and Condense of one file (bench/window_bench).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kit=${KESTRUM_BENCH_KIT:-$root/../shared/bench}
if [ ! -f "$kit/run_peers.sh" ]; then
  echo "bench/run_comparison.sh: no benchmark kit in $kit (set KESTRUM_BENCH_KIT)" >&2
  exit 2
fi
export BENCH_WORK=${BENCH_WORK:-/tmp/kestrum-bench}
work=$BENCH_WORK
source "$root/scripts/dev-packages.sh"
source "$root/scripts/build-settings.sh"
build=$root/${BUILD_DIR:-$(preset_dir release)}

"$root/scripts/setup-debian.sh" "${bench_packages[@]}"
[ -x "$work/build/floor" ] && [ -d "$work/node/node_modules" ] || "$kit/setup.sh"
"$root/scripts/build.sh" -DKESTRUM_BUILD_BENCH=ON > /dev/null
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

python3 "$root/bench/comparison.py" "$work/results"
