#!/usr/bin/env bash
# Builds a fuzzing target with clang into the fuzz preset's folder (or
# $FUZZ_BUILD_DIR; $JOBS jobs, default one per processor) and runs it for the
# given number of seconds (default 60) in one process (one core), starting
# from its committed corpus. New inputs go to corpus (or corpus-detect) in
# that folder, findings to its findings.
# - load_condense_save_fuzzer (the default): each input's first byte picks
#   the threshold, the rest is the file; corpus fuzz/corpus. The dictionaries
#   fuzz/*.dict, one per format read, give it the words of each format.
# - detect_encoding_fuzzer (FUZZER=detect_encoding_fuzzer): the first byte
#   picks the detector's guess, the rest is the file read with the encoding
#   found for it; corpus fuzz/corpus-detect.
# - markup_fuzzer (FUZZER=markup_fuzzer): the first byte picks TTML or SAMI,
#   the rest is the file; corpus fuzz/corpus-markup, words fuzz/ttml.dict and
#   fuzz/sami.dict.
# Usage: [FUZZER=name] fuzz/run.sh [SECONDS] [extra libFuzzer flags...]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/dev-packages.sh
scripts/setup-debian.sh "${fuzz_packages[@]}"
source scripts/build-settings.sh
seconds=${1:-60}
shift || true
build=${FUZZ_BUILD_DIR:-$(preset_dir fuzz)}
fuzzer=${FUZZER:-load_condense_save_fuzzer}
corpus=fuzz/corpus
new_inputs=$build/corpus
# libFuzzer takes one dictionary: the formats' are put together.
mkdir -p "$build"
cat fuzz/*.dict > "$build/formats.dict"
dictionary=(-dict="$build/formats.dict")
if [ "$fuzzer" = detect_encoding_fuzzer ]; then
  corpus=fuzz/corpus-detect
  new_inputs=$build/corpus-detect
  dictionary=()
elif [ "$fuzzer" = markup_fuzzer ]; then
  corpus=fuzz/corpus-markup
  new_inputs=$build/corpus-markup
  cat fuzz/ttml.dict fuzz/sami.dict > "$build/markup.dict"
  dictionary=(-dict="$build/markup.dict")
fi

cmake --preset fuzz -B "$build" -DCMAKE_CXX_COMPILER="clang++-$llvm_version" > /dev/null
cmake --build "$build" --target "$fuzzer" -j"$jobs"

mkdir -p "$new_inputs" "$build/findings"
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-/usr/lib/llvm-$llvm_version/bin/llvm-symbolizer}
# First every committed input once, so a regression on a known case shows
# at once; then new inputs for the time given.
"$build/fuzz/$fuzzer" -runs=0 "$corpus"
"$build/fuzz/$fuzzer" -max_total_time="$seconds" \
  -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/findings/" "${dictionary[@]}" "$@" "$new_inputs" "$corpus"
