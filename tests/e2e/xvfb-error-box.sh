#!/usr/bin/env bash
# Drives the real program under a virtual X server into an error: opens an
# SRT file whose cue text has a blank line inside it, condenses it, and
# checks that the error box comes up and that the window goes on after OK.
# The box, with the file's name, the line and the explanation under the
# message, is kept as kestrum-error-box.png.
# Usage: tests/e2e/xvfb-error-box.sh <path to kestrum> [folder for screenshots]
#        [path to screen_grab, else ImageMagick's import takes them]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
begin_run "$@"

printf '%s\r\n' 1 '00:00:01,000 --> 00:00:03,000' 'Where are you going?' '' \
  2 '00:00:04,000 --> 00:00:06,000' 'Home.' '' 'Wait for me!' 'I am coming too.' '' \
  3 '00:00:07,000 --> 00:00:09,000' 'Hurry up, then.' '' > "$work/movie.srt"

start_xvfb
start_program "$program"
main=$(wait_for_window "Make longer SRT-blocks")

focus_window "$main"
open_through_dialog "$work/movie.srt"

condense_into_error_box "$main" "$out/kestrum-error-box.png"

quit_program "$main"
echo "PASS: the error box came up and the window went on"
