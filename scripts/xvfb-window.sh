#!/usr/bin/env bash
# Starts the real program under a virtual X server, checks that its window
# opens titled "Make longer SRT-blocks" with a client area of 1138 x 480,
# centred, saves a screenshot, and ends the program with Ctrl+Q.
# Usage: scripts/xvfb-window.sh <path to kestrum> [folder for the screenshot]
#        [path to screen_grab, else ImageMagick's import takes it]
set -euo pipefail
program=$(realpath "$1")
out=$(realpath "${2:-.}")
grabber=${3:+$(realpath "$3")}
source "$(dirname "$0")/xvfb-common.sh"
require_tools xdotool xwininfo

start_xvfb
start_program "$program"
window=$(wait_for_window "Make longer SRT-blocks")

info=$(xwininfo -id "$window")
field() { awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }' <<< "$info"; }
size="$(field "Width")x$(field "Height")"
[ "$size" = "1138x480" ] || fail "client area is $size, not 1138x480"
at="$(field "Absolute upper-left X"),$(field "Absolute upper-left Y")"
[ "$at" = "231,260" ] || fail "window at $at, not centred at 231,260 on 1600x1000"

sleep 1  # let the first paint reach the server
screenshot "$out/kestrum-window.png" 231 260 1138 480

focus_window "$window"
xdotool key ctrl+q
wait_for_program_end
echo "PASS: window \"Make longer SRT-blocks\", client area $size at $at"
