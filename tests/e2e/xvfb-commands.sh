#!/usr/bin/env bash
# Drives the real program under a virtual X server as a user would, by the
# keyboard: opens an SRT file by typing its path into the open dialog,
# condenses it, saves it under the proposed name, and checks the bytes
# written. Then: an Open cancelled with Esc and a Save write the same bytes
# again; typing into the Condensed tab changes neither the tab nor the file
# saved after it; and "kestrum film.srt", condensed and saved, writes what
# kestrum-condense writes.
# Usage: tests/e2e/xvfb-commands.sh <path to kestrum> [folder for screenshots]
#        [path to screen_grab, else ImageMagick's import takes them]
#        [path to kestrum-condense]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
begin_run "$@"
require_tools xclip

films="$work/my films"
mkdir "$films"
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n00:05:00,000 --> 00:09:00,000\r\nB\r\n\r\n3\r\n00:10:00,000 --> 00:10:00,001\r\nC\r\n\r\n' \
  > "$films/movie.srt"
printf '\xef\xbb\xbf1\r\n00:00:01,000 --> 00:10:00,001\r\nA B C\r\n\r\n' > "$work/expected.srt"
printf '1\n00:00:01,000 --> 00:10:00,001\nA B C\n' > "$work/shown.txt"

# The text the Condensed tab shows, copied with Ctrl+A and Ctrl+C.
copy_condensed_tab() {
  printf '' | xclip -selection clipboard
  xdotool key ctrl+a ctrl+c
  sleep 0.5
  xclip -o -selection clipboard
}

start_xvfb
start_program "$program"
main=$(wait_for_window "Make longer SRT-blocks")

# Open, Condense, Save.
focus_window "$main"
open_through_dialog "$films/movie.srt"
focus_window "$main"
xdotool key ctrl+r
save_proposed "$main" "$out/kestrum-save-dialog.png"
wait_for_file "$films/movie_10min.srt"
# shellcheck disable=SC2046  # the area is four words
screenshot "$out/kestrum-saved.png" $(window_area "$main")
cmp "$films/movie_10min.srt" "$work/expected.srt" || fail "movie_10min.srt is not the merged file"
echo "PASS: opened, condensed and saved \"$films/movie_10min.srt\""

# Ctrl+O, Esc, Ctrl+S: the cancelled Open leaves the result to save whole.
focus_window "$main"
xdotool key ctrl+o
dialog=$(wait_for_window "Open")
focus_window "$dialog"
xdotool key Escape
wait_for_no_window "Open"
rm "$films/movie_10min.srt"
save_proposed "$main"
wait_for_file "$films/movie_10min.srt"
cmp "$films/movie_10min.srt" "$work/expected.srt" ||
  fail "after a cancelled Open, Save wrote another file"
echo "PASS: Ctrl+O, Esc, Ctrl+S wrote the same bytes"

# Typing into the Condensed tab: its text and the saved file stay as they were.
read -r x y _ _ <<< "$(window_area "$main")"
xdotool mousemove $((x + 600)) $((y + 250)) click 1
xdotool type --delay 20 "typed over"
xdotool key Return BackSpace Delete ctrl+v ctrl+x
[ "$(copy_condensed_tab)" = "$(cat "$work/shown.txt")" ] ||
  fail "typing changed the Condensed tab to: $(xclip -o -selection clipboard)"
rm "$films/movie_10min.srt"
save_proposed "$main"
wait_for_file "$films/movie_10min.srt"
cmp "$films/movie_10min.srt" "$work/expected.srt" || fail "typing changed the file saved"
echo "PASS: typing into the Condensed tab changed neither the tab nor the file"
quit_program "$main"

# "kestrum movie.srt" from the film's folder, then Ctrl+R, Ctrl+S, Enter.
"$condense" -o "$work/by-condense.srt" "$films/movie.srt" > /dev/null
rm "$films/movie_10min.srt"
start_program_in "$films" "$program" movie.srt
main=$(wait_for_window "Make longer SRT-blocks")
focus_window "$main"
xdotool key ctrl+r
save_proposed "$main"
wait_for_file "$films/movie_10min.srt"
cmp "$films/movie_10min.srt" "$work/by-condense.srt" ||
  fail "kestrum movie.srt saved other bytes than kestrum-condense"
quit_program "$main"
echo "PASS: \"kestrum movie.srt\", Ctrl+R, Ctrl+S, Enter wrote what kestrum-condense writes"
