#!/usr/bin/env bash
# Checks that every include points down the layers and never sideways:
# app -> ui -> core and cli -> core, the two programs knowing nothing of each
# other; detector/ and xml/ include only their seam in the core and the core's
# base, and the programs own them. Inside core/ an include points into its own
# folder or into a lower one, never out of the core. The core's folders, from
# the bottom up; folders on one floor know nothing of each other. A folder
# not named here holds a format read or written, on the readers' floor, so a
# new format needs no line here.
# Usage: scripts/check-layers.sh [REPOSITORY]   (exit status 1 on a finding)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
formats_floor=5
declare -A floor=([base]=1 [text]=2 [source]=3 [merge]=3 [timeline]=3 [timed_blocks]=4 [srt]=5 [webvtt]=5 [ass]=5 [subviewer]=5 [sbv]=5
                   [microdvd]=5 [ttml]=5 [sami]=5 [output]=5 [condense]=6 [run]=7)
# What each folder outside the core may include: folders, or single files.
declare -A reaches=([app]="app ui core detector xml" [ui]="ui core detector xml"
                    [cli]="cli core detector xml"
                    [detector]="detector core/source/charset_detector.h core/base"
                    [xml]="xml core/source/xml_parser.h core/base")

status=0
report() {
  echo "$1"
  status=1
}

check_core_file() {
  local file=$1 from=${1#core/}
  from=${from%%/*}
  [ "${file%/*}" = "core/$from" ] || report "$file: not in a folder of its own directly in core/"
}


check_core_include() {
  local file=$1 included=$2 from=${1#core/} to=${2#core/}
  from=${from%%/*} to=${to%%/*}
  if [[ $included != core/* ]]; then
    report "$file: includes $included, outside the core"
  elif [ "$to" != "$from" ] && [ "${floor[$to]:-$formats_floor}" -ge "${floor[$from]:-$formats_floor}" ]; then
    report "$file: includes $included, which is not below $from/"
  fi
}

# Whether $2 is one of the folders or files in the list $1.
reachable() {
  local allowed
  for allowed in $1; do
    [[ $2 == "$allowed" || $2 == "$allowed"/* ]] && return 0
  done
  return 1
}

check_program_include() {
  local file=$1 included=$2 from=${1%%/*}
  # Qt's moc writes the .moc files a source includes into the build.
  [[ $included == *.moc && $included != */* ]] && return
  reachable "${reaches[$from]}" "$included" ||
    report "$file: includes $included, which $from/ may not reach"
}

folders=(core "${!reaches[@]}")
while IFS= read -r -d '' file; do
  check_core_file "$file"
done < <(find core -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
# One pass over every source: "FILE:INCLUDED" a line.
while IFS=: read -r file included; do
  if [[ $file == core/* ]]; then
    check_core_include "$file" "$included"
  else
    check_program_include "$file" "$included"
  fi
done < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -exec \
           grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' {} + |
         sed 's/^\([^:]*\):[^"]*"\([^"]*\)".*/\1:\2/')

[ "$status" -eq 0 ] && echo "every include points into its own folder or a lower one"
exit "$status"
