#!/usr/bin/env bash
# Runs ctest in TEST_DIR with the further arguments; then runs once more, on
# its own, each test that failed (or hung) without printing anything but
# Wine's own remarks, and says so.
# Such a failure is the runner losing the program's start (as Wine now and
# then does), not a test's verdict: a test of ours prints at least its name.
# A test that printed its failure is never run again.
# Usage: scripts/ctest-once-more.sh TEST_DIR [ctest arguments...]
set -euo pipefail
tests=$1
shift
junit=$tests/ctest-results.xml
rm -f "$junit"
if ctest --test-dir "$tests" --output-on-failure --output-junit "$junit" "$@"; then
  exit 0
fi
[ -f "$junit" ] || exit 1

# One line a failed test: "silent" or "printed", its name, and a pattern
# that matches that name alone.
mapfile -t failed < <(python3 - "$junit" <<'PY'
import re, sys
import xml.etree.ElementTree as tree
# Wine's own remarks ("wine: ...", "0050:err:...") are not the test's words.
wine_remark = re.compile(r"wine: |[0-9a-f]{4}:(err|fixme|warn|trace):")
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    if case.get("status") == "fail":
        out = case.find("system-out")
        lines = (out.text or "") if out is not None else ""
        ours = [line for line in lines.splitlines() if line.strip() and not wine_remark.match(line)]
        said = "printed" if ours else "silent"
        print("\t".join([said, case.get("name"), "^" + re.escape(case.get("name")) + "$"]))
PY
)
[ ${#failed[@]} -gt 0 ] || exit 1
for line in "${failed[@]}"; do
  [ "${line%%$'\t'*}" = silent ] || exit 1
done
status=0
for line in "${failed[@]}"; do
  IFS=$'\t' read -r _ name pattern <<< "$line"
  echo "once more: $name failed without a word of its own (its start was lost or it hung); running it again"
  ctest --test-dir "$tests" --output-on-failure -R "$pattern" || status=1
done
exit "$status"
