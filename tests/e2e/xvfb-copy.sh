#!/usr/bin/env bash
# Drives the real program under a virtual X server: opens a film, sets the
# paragraph pause in the Text options and Write as to Markdown, condenses,
# and copies the result; the clipboard, read back by xclip, must hold what
# `kestrum-condense -f md --pause 3` writes.
# Usage: tests/e2e/xvfb-copy.sh <path to kestrum> [folder for screenshots]
#        [path to screen_grab, else ImageMagick's import takes them]
#        [path to kestrum-condense]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
begin_run "$@"
require_tools xclip

# Pauses of 2.5 s and 4 s: only the second starts a paragraph at 3 s.
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nWe went down\r\n\r\n2\r\n00:00:04,500 --> 00:00:05,000\r\nto the <i>river</i>.\r\n\r\n3\r\n00:00:09,000 --> 00:00:10,000\r\nLater, it rained.\r\n\r\n' \
  > "$work/film.srt"
"$condense" -f md --pause 3 -o "$work/expected.md" "$work/film.srt" > /dev/null

start_xvfb
start_program "$program"
main=$(wait_for_window "Make longer SRT-blocks")
focus_window "$main"
open_through_dialog "$work/film.srt"
focus_window "$main"
# The keyboard is in the minutes' box: five Tabs on to Write as, Markdown
# two down from SRT; back to the box, and one back from it to Text options.
xdotool key Tab Tab Tab Tab Tab Down Down
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
sleep 0.5
# The menu opens with the pause selected: replace its value.
xdotool type 3
xdotool key Tab
sleep 0.3
# shellcheck disable=SC2046  # the area is four words
screenshot "$out/kestrum-text-options.png" $(window_area "$main")
xdotool key Escape
focus_window "$main"
xdotool key ctrl+r
sleep 0.5
xdotool key ctrl+shift+c
poll 20 "the clipboard to hold the result" \
  bash -c "xclip -selection clipboard -o 2> /dev/null | grep -q 'Later'"
xclip -selection clipboard -o > "$work/copied.md"
cmp "$work/copied.md" "$work/expected.md" ||
  fail "the clipboard holds $(cat "$work/copied.md"), not what kestrum-condense -f md --pause 3 writes"

quit_program "$main"
echo "PASS: Copy put on the clipboard what kestrum-condense -f md --pause 3 writes"
