# shellcheck shell=bash disable=SC2034  # sourced: the variables are for the caller
# Sourced by every script that builds: how many jobs a build or a test run
# takes, and where each configure preset builds. The folders are named in
# CMakePresets.json alone; the variables in capitals override.

# Jobs for builds and test runs: one per processor unless JOBS says otherwise.
jobs=${JOBS:-$(nproc)}

presets_file=$(dirname "${BASH_SOURCE[0]}")/../CMakePresets.json

# Prints the build folder of configure preset $1 as CMakePresets.json names
# it, relative to the repository. Each preset there gives its "name" before
# its "binaryDir" (tests/scripts/build_settings_test.sh holds them to it).
preset_dir() {
  local line name=""
  local name_line='^[[:space:]]*"name":[[:space:]]*"([^"]*)"'
  local dir_line='^[[:space:]]*"binaryDir":[[:space:]]*"\$\{sourceDir\}/([^"]*)"'
  while IFS= read -r line; do
    [[ $line =~ $name_line ]] && name=${BASH_REMATCH[1]}
    if [ "$name" = "$1" ] && [[ $line =~ $dir_line ]]; then
      echo "${BASH_REMATCH[1]}"
      return 0
    fi
  done < "$presets_file"
  echo "CMakePresets.json has no configure preset \"$1\" with a binaryDir" >&2
  return 1
}
