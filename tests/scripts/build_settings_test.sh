#!/usr/bin/env bash
# shellcheck disable=SC2016  # $jobs is looked for, not expanded
# The scripts build where CMakePresets.json says and as many jobs at a time
# as JOBS says, and install Debian packages named in one file: every build
# folder is read from the presets (scripts/build-settings.sh), every package
# name is in scripts/dev-packages.sh, and every build takes its jobs from
# scripts/build-settings.sh.
# Usage: tests/scripts/build_settings_test.sh
set -euo pipefail
# shellcheck source=tests/scripts/script-test.sh
source "$(dirname "$0")/script-test.sh"

# What the settings file makes of the environment given as arguments: the
# jobs, then the folder of each preset named in the variable PRESETS.
settings() {
  env -u JOBS "$@" bash -c 'source "$1"; echo "$jobs"
                            for preset in $PRESETS; do preset_dir "$preset" || echo failed; done' _ \
    "$repo/scripts/build-settings.sh" 2>&1 | paste -sd'|'
}

expect() {
  local got
  got=$(settings "${@:2}")
  [ "$got" = "$1" ] || fail "with ${*:2}: $got, not $1"
}

# Each configure preset's folder, as CMake reads CMakePresets.json.
mapfile -t presets < <(python3 - "$repo/CMakePresets.json" <<'PY'
import json, sys
for preset in json.load(open(sys.argv[1]))["configurePresets"]:
    print(preset["name"], preset["binaryDir"].replace("${sourceDir}/", ""))
PY
)
[ ${#presets[@]} -ge 5 ] || fail "only ${#presets[@]} configure presets read"
names=() dirs=()
for preset in "${presets[@]}"; do
  names+=("${preset%% *}")
  dirs+=("${preset#* }")
done
all_dirs=$(IFS='|'; echo "${dirs[*]}")
expect "$(nproc)|$all_dirs" PRESETS="${names[*]}"
expect "3|$all_dirs" PRESETS="${names[*]}" JOBS=3
expect "$(nproc)|CMakePresets.json has no configure preset \"nowhere\" with a binaryDir|failed" \
  PRESETS=nowhere

cd "$repo"
mapfile -t scripts < <(git ls-files 'scripts/*.sh' 'fuzz/*.sh' 'bench/*.sh' 'tests/e2e/*.sh' .ci/run)
# The script's lines without its comments.
code() {
  grep -vE '^\s*#' "$1" || true
}

# No script names a preset's folder itself, e.g. as a default ("${X:-build}")
# or in a path ("build/app/kestrum").
folders=$(IFS='|'; echo "${dirs[*]%%/*}")
for script in "${scripts[@]}"; do
  named=$(code "$script" | grep -E "(:-|^|[[:space:]\"'=])($folders)(/|\}|\"?$)" || true)
  [ -z "$named" ] || fail "$script names a preset's build folder itself: $named"
done

# Each package name is in scripts/dev-packages.sh alone: the others pass its
# variables to scripts/setup-debian.sh and dpkg-query.
for script in "${scripts[@]}"; do
  [ "$script" != scripts/dev-packages.sh ] || continue
  while read -r line; do
    read -r -a words <<< "$line"
    for word in "${words[@]}"; do
      [[ $word == \"\$* || $word == \\ ]] ||
        fail "$script names the package $word itself: $line"
    done
  done < <(code "$script" | sed -n -E "s/.*(setup-debian\.sh|dpkg-query -W( -f='[^']*')?)( |$)//p" |
             sed -E 's/[0-9]*>&?[^ ]*//g; s/(\||;|&&).*//')
done

# Every build runs $jobs at a time, from scripts/build-settings.sh.
for script in "${scripts[@]}"; do
  while read -r line; do
    [[ $line == *'-j"$jobs"'* ]] || fail "$script builds without \$jobs: $line"
  done < <(code "$script" | grep -E 'cmake --build|ctest .* -j' || true)
  if code "$script" | grep -q '\$jobs'; then
    code "$script" | grep -qE 'build-settings\.sh|windows-settings\.sh' ||
      fail "$script uses \$jobs without scripts/build-settings.sh"
  fi
done
others=$(git grep -l -E 'nproc|^\s*jobs=' -- "${scripts[@]}" ':!scripts/build-settings.sh' || true)
[ -z "$others" ] || fail "jobs counted outside scripts/build-settings.sh: $others"

finish "build folders from the presets, JOBS for every build, package names in one file"
