#!/usr/bin/env bash
# Everything CI runs: the normal build and tests, the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short fuzzing run
# over the committed corpus and beyond. Prints how long each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

stage() {
  local name=$1
  shift
  local start=$SECONDS
  echo "=== $name"
  "$@"
  echo "=== $name: $((SECONDS - start)) s"
}

stage "build and test" scripts/test.sh
stage "sanitizers" scripts/test-sanitizers.sh
stage "fuzzing" fuzz/run.sh "${FUZZ_SECONDS:-60}"
