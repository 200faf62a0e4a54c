#!/usr/bin/env bash
# Drives the real program under a virtual X server as a user would: opens an
# SRT file by typing its path into the open dialog, condenses it, saves it
# under the proposed name, and checks the bytes written.
# Usage: tests/e2e/xvfb-commands.sh <path to kestrum> [folder for screenshots]
#        [path to screen_grab, else ImageMagick's import takes them]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
read_run_arguments "$@"
require_tools xdotool xwininfo
make_work_folder

films="$work/my films"
mkdir "$films"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:05:00,000 --> 00:09:00,000\r\nB\r\n\r\n3\r\n00:10:00,000 --> 00:10:00,001\r\nC\r\n\r\n' \
  > "$films/movie.srt"
printf '\xef\xbb\xbf1\r\n00:00:01,000 --> 00:10:00,001\r\nA B C\r\n\r\n' > "$work/expected.srt"

start_xvfb
start_program "$program"
main=$(wait_for_window "Make longer SRT-blocks")

focus_window "$main"
open_through_dialog "$films/movie.srt"

focus_window "$main"
xdotool key ctrl+r
xdotool key ctrl+s
save=$(wait_for_window "Save As")
screenshot "$out/kestrum-save-dialog.png"
focus_window "$save"
xdotool key Return  # the proposed name in the source's folder
wait_for_no_window "Save As"

wait_for_file "$films/movie_10min.srt"
# shellcheck disable=SC2046  # the area is four words
screenshot "$out/kestrum-saved.png" $(window_area "$main")
cmp "$films/movie_10min.srt" "$work/expected.srt" || fail "movie_10min.srt is not the merged file"

quit_program "$main"
echo "PASS: opened, condensed and saved \"$films/movie_10min.srt\""
