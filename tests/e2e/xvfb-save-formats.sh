#!/usr/bin/env bash
# Drives the real program under a virtual X server: opens an SRT file with
# tags, condenses it, and saves it with the "Markdown (*.md)" filter chosen
# in the save dialog; the file must hold what `kestrum-condense -f md`
# writes, under the name the filter proposed.
# Usage: tests/e2e/xvfb-save-formats.sh <path to kestrum> [folder for screenshots]
#        [path to screen_grab, else ImageMagick's import takes them]
#        [path to kestrum-condense]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
begin_run "$@"

films="$work/my films"
mkdir "$films"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>One</i> &amp;\r\n\r\n2\r\n00:04:00,000 --> 00:12:00,000\r\n{\\an8}two\r\n\r\n3\r\n00:12:00,000 --> 00:21:00,000\r\n- <font color="red">three</font>\r\n\r\n' \
  > "$films/film.srt"
"$condense" -f md -o "$work/expected.md" "$films/film.srt" > /dev/null

start_xvfb
start_program "$program"
main=$(wait_for_window "Make longer SRT-blocks")
focus_window "$main"
open_through_dialog "$films/film.srt"

focus_window "$main"
xdotool key ctrl+r
sleep 0.5
# shellcheck disable=SC2046  # the area is four words
screenshot "$out/kestrum-write-as.png" $(window_area "$main")
xdotool key ctrl+s
save=$(wait_for_window "Save As")
focus_window "$save"
# From the name to the filters, two down to Markdown, and back to the name.
xdotool key Tab Down Down
sleep 0.5
# shellcheck disable=SC2046
screenshot "$out/kestrum-save-markdown.png" $(window_area "$save")
xdotool key shift+Tab Return
wait_for_no_window "Save As"

wait_for_file "$films/film_10min.md"
cmp "$films/film_10min.md" "$work/expected.md" || fail "film_10min.md is not what kestrum-condense -f md writes"

quit_program "$main"
echo "PASS: saved \"$films/film_10min.md\" as Markdown, as kestrum-condense -f md writes it"
