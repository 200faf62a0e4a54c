#!/usr/bin/env bash
# Drives the Timeline tab under a virtual X server: "kestrum film.srt" of a
# film that falls silent for 26 minutes, Ctrl+R, a click on the Timeline
# tab (found by its icon) and a screenshot of it; then a click on the last
# block's band shows the Condensed tab with the cursor on that block.
# Usage: tests/e2e/xvfb-timeline.sh <path to kestrum> [folder for screenshots]
#        [path to screen_grab]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
begin_run "$@"
require_tools xclip
[ -n "${grabber:-}" ] || fail "this run finds what to click with screen_grab: give its path"

# A cue every 20 seconds up to 9:00, nothing until 35:00, then cues to 49:40.
stamp() { printf '%02d:%02d:%02d,000' $(($1 / 3600)) $(($1 / 60 % 60)) $(($1 % 60)); }
number=1
for start in $(seq 5 20 540) $(seq 2100 20 2980); do
  printf '%d\r\n%s --> %s\r\nLine %d of the film\r\n\r\n' \
    "$number" "$(stamp "$start")" "$(stamp $((start + 3)))" "$number"
  number=$((number + 1))
done > "$work/film.srt"

# Where colour $1 first shows in area "X Y W H" of the screen, as "X Y"
# (--find-last: the rightmost).
find_colour() {
  local how=$1 colour=$2
  shift 2
  QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$grabber" "$how" "$colour" "$@" 2> /dev/null
}

start_xvfb
start_program_in "$work" "$program" film.srt
main=$(wait_for_window "Make longer SRT-blocks")
focus_window "$main"
xdotool key ctrl+r
read -r x y w h <<< "$(window_area "$main")"

# The tab's icon is the only orange on the window before the tab is drawn.
sleep 0.5
tab=$(find_colour --find "#e8743b" "$x" "$y" "$w" 200) || fail "no Timeline tab to click"
# shellcheck disable=SC2086  # "X Y"
xdotool mousemove $tab click 1
sleep 0.5
screenshot "$out/kestrum-timeline.png" "$x" "$y" "$w" "$h"
# Blocks 2 and 3 hold one cue each: the clock ran on through the silence.
find_colour --find "#e8743b" "$x" $((y + 200)) "$w" $((h - 200)) > /dev/null ||
  fail "the one-cue blocks after the silence do not stand out"
echo "PASS: the Timeline tab draws the film after Condense"

# The rightmost blue band is block 5's, the last.
band=$(find_colour --find-last "#4e79a7" "$x" $((y + 200)) "$w" $((h - 200))) ||
  fail "no block band drawn"
# shellcheck disable=SC2086
xdotool mousemove $band click 1
sleep 0.5
screenshot "$out/kestrum-timeline-clicked.png" "$x" "$y" "$w" "$h"
printf '' | xclip -selection clipboard
xdotool key Home shift+End ctrl+c
sleep 0.5
[ "$(xclip -o -selection clipboard)" = "5" ] ||
  fail "the click on block 5 put the cursor on \"$(xclip -o -selection clipboard)\""
echo "PASS: a click on block 5's band shows the Condensed tab at block 5"
quit_program "$main"
