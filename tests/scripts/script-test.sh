# shellcheck shell=bash disable=SC2034  # sourced: the variables are for the caller
# Sourced by the tests of the scripts: the repository, a temporary folder
# removed at the end, and failures that are counted, not fatal, so that one
# run shows every finding. A test ends with `finish "what passed"`.
repo=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrum-script-test.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0

fail() {
  echo "FAIL: $*" >&2
  status=1
}

finish() {
  [ "$status" -ne 0 ] || echo "PASS: $1"
  exit "$status"
}
