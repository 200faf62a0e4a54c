#!/usr/bin/env bash
# scripts/ctest-once-more.sh runs again, once, only a test that failed
# without printing anything but Wine's remarks: a silent failure that passes the second time
# passes the run; one that stays silent fails it; a test that printed its
# failure fails the run and is not run again.
# Usage: tests/scripts/ctest_once_more_test.sh
set -euo pipefail
# shellcheck source=tests/scripts/script-test.sh
source "$(dirname "$0")/script-test.sh"

# A project whose one test behaves as $1 says, counting its runs in the
# file that RUNS stands for.
project() {
  local dir=$work/$2
  mkdir -p "$dir"
  local behaviour=${1//RUNS/$dir/runs}
  cat > "$dir/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.21)
project(once_more NONE)
enable_testing()
add_test(NAME "case/one.two" COMMAND sh -c "echo x >> $dir/runs; $behaviour")
CMAKE
  cmake -S "$dir" -B "$dir/build" > /dev/null
  echo "$dir"
}

# Runs the script on a project; checks its exit status and the test's runs.
expect() {
  local what=$1 behaviour=$2 want_status=$3 want_runs=$4 dir got=0
  dir=$(project "$behaviour" "$what")
  "$repo/scripts/ctest-once-more.sh" "$dir/build" > "$dir/log" 2>&1 || got=$?
  local runs
  runs=$(wc -l < "$dir/runs")
  [ "$got" -eq "$want_status" ] || fail "$what: status $got, not $want_status: $(cat "$dir/log")"
  [ "$runs" -eq "$want_runs" ] || fail "$what: ran $runs times, not $want_runs"
  if [ "$want_runs" -eq 2 ]; then
    grep -q "once more: case/one.two failed without a word of its own" "$dir/log" ||
      fail "$what: the log does not say why it ran again"
  fi
}

expect passes 'exit 0' 0 1
expect silent-then-passes '[ \$(wc -l < RUNS) -gt 1 ]' 0 2
expect always-silent 'exit 1' 1 2
expect only-wine-spoke 'echo wine: Read access denied for device; [ \$(wc -l < RUNS) -gt 1 ]' 0 2
expect printed-failure 'echo broken; exit 1' 1 1
expect printed-then-would-pass 'echo broken; [ \$(wc -l < RUNS) -gt 1 ]' 1 1

finish "only a silent failure runs once more"
