#!/usr/bin/env bash
# Starts the real program under a virtual X server, checks that its window
# opens titled "Make longer SRT-blocks" with a client area of 1138 x 480,
# centred, saves a screenshot, and ends the program with Ctrl+Q.
# Usage: tests/e2e/xvfb-window.sh <path to kestrum> [folder for the screenshot]
#        [path to screen_grab, else ImageMagick's import takes it]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
read_run_arguments "$@"
require_tools xdotool xwininfo
make_work_folder

start_xvfb
start_program "$program"
window=$(wait_for_window "Make longer SRT-blocks")
area=$(check_client_area "$window" 1138 480)

sleep 1  # let the first paint reach the server
# shellcheck disable=SC2086  # the area is four words
screenshot "$out/kestrum-window.png" $area

quit_program "$window"
echo "PASS: window \"Make longer SRT-blocks\", client area at ${area// /,}"
