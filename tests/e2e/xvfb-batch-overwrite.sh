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
read_run_arguments "$@"
require_tools xdotool xwininfo
make_work_folder

films="$work/my films"
mkdir "$films"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:10:00,000 --> 00:10:00,001\r\nB\r\n\r\n' \
  > "$films/x.srt"
printf 'WEBVTT\n\n00:00:05.000 --> 00:00:06.000\nnot the film\n' > "$films/x.vtt"
printf '\xef\xbb\xbf1\r\n00:00:01,000 --> 00:10:00,001\r\nA B\r\n\r\n' > "$work/expected.srt"

start_xvfb
cd "$films"
start_program "$program" x.srt x.vtt
cd - > /dev/null
main=$(wait_for_window "Make longer SRT-blocks")
focus_window "$main"
xdotool key ctrl+r
box=$(wait_for_window "Error")
sleep 0.5  # let the box draw itself
# shellcheck disable=SC2046  # the area is four words
screenshot "$out/kestrum-batch-overwrite.png" $(window_area "$box")
focus_window "$box"
xdotool key Return
wait_for_no_window "Error"

cmp "$films/x_10min.srt" "$work/expected.srt" || fail "x_10min.srt is not x.srt's result"
[ "$(ls "$films")" = "$(printf 'x.srt\nx.vtt\nx_10min.srt')" ] ||
  fail "the folder holds: $(ls "$films")"
quit_program "$main"
echo "PASS: x.vtt refused in the error box; x.srt's result intact"
