#!/usr/bin/env bash
# Drives the real program under a virtual X server through a damaged file:
# "kestrum movie.srt" with a blank line inside a cue's text, Condense stops
# with the error box, Repair damaged files ticked from the keyboard re-reads
# the file, Condense and Save write what "kestrum-condense --repair" writes.
# Usage: tests/e2e/xvfb-repair.sh <path to kestrum> [folder for screenshots]
#        [path to screen_grab] [path to kestrum-condense]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
begin_run "$@"

films=$work/films
mkdir -p "$films"
printf '%s\r\n' 1 '00:00:01,000 --> 00:00:03,000' "Now you're telling me" '' "you're a machine." \
  '' 2 '0:00:04,000 --> 0:00:06,000' 'Home.' '' '00:00:07,000 --> 00:00:09,000' 'Hurry up.' \
  > "$films/movie.srt"
"$condense" --repair -o "$work/by-condense.srt" "$films/movie.srt" > /dev/null 2>&1

start_xvfb
start_program_in "$films" "$program" movie.srt
main=$(wait_for_window "Make longer SRT-blocks")

# Without Repair the merge stops at the blank line.
condense_into_error_box "$main"

# The keyboard starts in the minutes; the check box is three Tabs on, past
# word wrap and the encoding list. Ticking it re-reads the file.
focus_window "$main"
xdotool key Tab Tab Tab space
sleep 0.3
xdotool key ctrl+r
sleep 0.5
[ -z "$(window_id "Error")" ] || fail "Condense with Repair ticked still showed the error box"
save_proposed "$main"
wait_for_file "$films/movie_10min.srt"
cmp "$films/movie_10min.srt" "$work/by-condense.srt" ||
  fail "the window with Repair saved other bytes than kestrum-condense --repair"
quit_program "$main"
echo "PASS: the damaged file stopped, Repair ticked read it, and Save wrote what --repair writes"
