#!/usr/bin/env bash
# The layer check passes the tree as it is and catches each kind of include
# that runs up or sideways, one at a time in a copy of the tree.
# Usage: tests/scripts/check_layers_test.sh
set -euo pipefail
# shellcheck source=tests/scripts/script-test.sh
source "$(dirname "$0")/script-test.sh"

tree=$work/tree
mkdir "$tree"
for folder in core ui cli app detector xml; do cp -R "$repo/$folder" "$tree/"; done

"$repo/scripts/check-layers.sh" "$tree" > "$work/out" || fail "the tree as it is: $(cat "$work/out")"

# check FILE INCLUDED EXPECTED: FILE, added with the one include INCLUDED,
# gives the finding EXPECTED ("" where the include is allowed).
check() {
  local file=$1 included=$2 expected=$3 found=0
  mkdir -p "$tree/$(dirname "$file")"
  printf '#pragma once\n\n#include "%s"\n' "$included" > "$tree/$file"
  "$repo/scripts/check-layers.sh" "$tree" > "$work/out" || found=1
  if [ -z "$expected" ]; then
    [ "$found" -eq 0 ] || fail "$file including $included was refused: $(cat "$work/out")"
  elif ! grep -qxF "$file: includes $included, $expected" "$work/out"; then
    fail "$file including $included: not caught as \"$expected\" but: $(cat "$work/out")"
  elif [ "$(wc -l < "$work/out")" -ne 1 ]; then
    fail "$file including $included: more than one finding: $(cat "$work/out")"
  fi
  rm "$tree/$file"
}

# The two programs know nothing of each other.
check ui/sideways.h cli/options.h "which ui/ may not reach"
check cli/sideways.h ui/main_window.h "which cli/ may not reach"
# No arrow back up: the window knows nothing of the program that starts it,
# the core nothing above it.
check ui/upward.h app/kestrum.h "which ui/ may not reach"
check core/base/upward.h ui/memo.h "outside the core"
check core/source/upward.h detector/detector.h "outside the core"
check core/ttml/upward.h xml/xml_parser.h "outside the core"
# The libraries' wrappers know their seam and the core's base, nothing more.
check detector/sideways.h xml/xml_parser.h "which detector/ may not reach"
check xml/sideways.h detector/detector.h "which xml/ may not reach"
check xml/beyond_seam.h core/srt/srt_reader.h "which xml/ may not reach"
check detector/beyond_seam.h core/merge/cue_merger.h "which detector/ may not reach"
check xml/reads_ui.h ui/memo.h "which xml/ may not reach"
# Inside the core: sideways on one floor, and up a floor.
check core/srt/sideways.h core/webvtt/webvtt_reader.h "which is not below srt/"
check core/merge/upward.h core/srt/srt_reader.h "which is not below merge/"
# A new format's folder, which the check does not name, stands on the
# readers' floor: beside the other formats, under the table.
check core/lrc/sideways.h core/srt/srt_reader.h "which is not below lrc/"
check core/merge/upward.h core/lrc/lrc_reader.h "which is not below merge/"
# What the layers allow.
check app/allowed.h ui/main_window.h ""
check app/allowed_core.h core/base/platform.h ""
check ui/allowed.h xml/xml_parser.h ""
check cli/allowed.h detector/detector.h ""
check xml/allowed.h core/base/errors.h ""
check detector/allowed.h core/source/charset_detector.h ""
check ui/allowed.cpp allowed.moc ""
check core/condense/allowed.h core/srt/srt_reader.h ""
check core/condense/allowed_new.h core/lrc/lrc_reader.h ""
check core/lrc/allowed.h core/merge/cue_feed.h ""

finish "the layer check passes the tree and catches each include up or sideways"
