#!/usr/bin/env bash
# Drives the real program under a virtual X server into a batch whose two
# files have one result name: "kestrum x.srt x.vtt", then Ctrl+R. The second
# file is refused in the error box (its message, kept as
# kestrum-batch-overwrite.png, is checked by the window's tests), and the
# first one's result stays on disk as it was written.
# Usage: tests/e2e/xvfb-batch-overwrite.sh <path to kestrum> [folder for screenshots]
#        [path to screen_grab, else ImageMagick's import takes them]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
begin_run "$@"

films="$work/my films"
mkdir "$films"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:10:00,000 --> 00:10:00,001\r\nB\r\n\r\n' \
  > "$films/x.srt"
printf 'WEBVTT\n\n00:00:05.000 --> 00:00:06.000\nnot the film\n' > "$films/x.vtt"
printf '\xef\xbb\xbf1\r\n00:00:01,000 --> 00:10:00,001\r\nA B\r\n\r\n' > "$work/expected.srt"

start_xvfb
start_program_in "$films" "$program" x.srt x.vtt
main=$(wait_for_window "Make longer SRT-blocks")
condense_into_error_box "$main" "$out/kestrum-batch-overwrite.png"

cmp "$films/x_10min.srt" "$work/expected.srt" || fail "x_10min.srt is not x.srt's result"
[ "$(ls "$films")" = "$(printf 'x.srt\nx.vtt\nx_10min.srt')" ] ||
  fail "the folder holds: $(ls "$films")"
quit_program "$main"
echo "PASS: x.vtt refused in the error box; x.srt's result intact"
