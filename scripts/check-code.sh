#!/usr/bin/env bash
# Checks the project's own sources: clang-format with the repo's
# .clang-format, then clang-tidy with its .clang-tidy. Exits non-zero on any
# finding. clang-tidy reads the compile commands of the release preset's
# folder (or $BUILD_DIR), which scripts/build.sh brings up to date first, and
# runs $JOBS at a time (default: one per processor).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/dev-packages.sh
scripts/setup-debian.sh "${check_packages[@]}" "${gtest_packages[@]}"
source scripts/build-settings.sh
build=${BUILD_DIR:-$(preset_dir release)}
status=0

echo "--- clang-format"
git ls-files -z '*.cpp' '*.h' | xargs -0 "clang-format-$llvm_version" --dry-run -Werror || status=1

echo "--- clang-tidy"
# The window's sources include what Qt's code generators write at build time,
# and the tests' sources must be among the compile commands.
scripts/build.sh -DKESTRUM_BUILD_TESTS=ON
# Every source of the programs that the build compiles; the Win32 files are
# checked by the Windows build's warnings instead. The tests' sources are
# left to the compiler's warnings: they took half of this stage's time, and a
# fault in a test shows as a test that fails.
mapfile -t sources < <(python3 - "$build/compile_commands.json" "$PWD" <<'PY'
import json, re, sys
own = re.compile(re.escape(sys.argv[2]) + r"/(core|cli|ui|app|detector|xml)/(\w+/)?[^/]+\.cpp$")
files = {entry["file"] for entry in json.load(open(sys.argv[1]))}
print("\n".join(sorted(f for f in files if own.match(f))))
PY
)
if ! printf '%s\0' "${sources[@]}" |
  xargs -0 -n 1 -P "$jobs" "clang-tidy-$llvm_version" -p "$build" --quiet 2>&1 |
  { grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' || true; }; then
  status=1
fi

[ "$status" -eq 0 ] && echo "--- code checks: clean"
exit "$status"
