#!/usr/bin/env bash
# Starts the real program under a virtual X server, checks that its window
# opens titled "Make longer SRT-blocks" with a client area of 1138 x 480,
# centred, saves a screenshot, shrinks it to the smallest size it allows and
# saves another, and ends the program with Ctrl+Q.
# Usage: tests/e2e/xvfb-window.sh <path to kestrum> [folder for the screenshot]
#        [path to screen_grab, else ImageMagick's import takes it]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
begin_run "$@"
require_tools xprop

start_xvfb
start_program "$program"
window=$(wait_for_window "Make longer SRT-blocks")
area=$(check_client_area "$window" 1138 480)

sleep 1  # let the first paint reach the server
# shellcheck disable=SC2086  # the area is four words
screenshot "$out/kestrum-window.png" $area

# There is no window manager to hold the window to its minimum: it is read
# from the hints the program gives and set by hand.
read -r min_width min_height <<< "$(xprop -id "$window" WM_NORMAL_HINTS |
  sed -n 's/.*program specified minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')"
[ -n "$min_width" ] || fail "the window gives no minimum size"
xdotool windowsize --sync "$window" "$min_width" "$min_height"
sleep 1
# shellcheck disable=SC2046  # the area is four words
screenshot "$out/kestrum-window-smallest.png" $(window_area "$window")

quit_program "$window"
echo "PASS: window \"Make longer SRT-blocks\", client area at ${area// /,}, smallest ${min_width}x$min_height"
