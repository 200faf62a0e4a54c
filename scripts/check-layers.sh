#!/usr/bin/env bash
# Checks that every include inside core/ points into its own folder or into
# a lower one, and never out of the core. The folders, from the bottom up;
# folders on one floor know nothing of each other.
# Usage: scripts/check-layers.sh [REPOSITORY]   (exit status 1 on a finding)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
declare -A floor=([base]=1 [text]=2 [source]=3 [merge]=3 [timeline]=3 [timed_blocks]=4 [srt]=5 [webvtt]=5 [ass]=5 [subviewer]=5 [sbv]=5
                   [microdvd]=5 [ttml]=5 [sami]=5 [output]=5 [condense]=6 [run]=7)

status=0
while IFS= read -r -d '' file; do
  from=$(cut -d/ -f2 <<<"$file")
  if [ -z "${floor[$from]:-}" ] || [ "$(dirname "$file")" != "core/$from" ]; then
    echo "$file: not in a folder of core/ that this check knows"
    status=1
    continue
  fi
  while IFS= read -r included; do
    to=$(cut -d/ -f2 <<<"$included")
    if [[ $included != core/* ]]; then
      echo "$file: includes $included, outside the core"
      status=1
    elif [ "$to" != "$from" ] && [ "${floor[$to]:-99}" -ge "${floor[$from]}" ]; then
      echo "$file: includes $included, which is not below $from/"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find core -type f \( -name '*.h' -o -name '*.cpp' \) -print0)

[ "$status" -eq 0 ] && echo "core: every include points into its own folder or a lower one"
exit "$status"
