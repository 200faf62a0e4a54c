#!/usr/bin/env bash
# Drives the real program under a virtual X server, by the keyboard, on the
# files that are not UTF-8 SRT. A film's automatic captions as WebVTT (the
# rolling layout video sites give) are opened with the "WebVTT (*.vtt)"
# filter chosen in the open dialog, condensed and saved: the file must hold
# what kestrum-condense writes for it, which is what the film's SRT gives.
# A film's ASS subtitles go the same way through the "ASS/SSA (*.ass *.ssa)"
# filter, and a lecture's TTML captions through "TTML/DFXP". Then, with "Automatic" chosen under Encoding, a film's subtitles saved in
# windows-1252 are opened, condensed and saved: the file must hold what
# `kestrum-condense -e windows-1252` writes.
# Usage: tests/e2e/xvfb-open-formats.sh <path to kestrum> [folder for screenshots]
#        [path to screen_grab, else ImageMagick's import takes them]
#        [path to kestrum-condense] [the build's format-lists.txt]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
source "$(dirname "$0")/xvfb-common.sh"
begin_run "$@"
lists=$(realpath "${5:-$(dirname "$program")/../format-lists/format-lists.txt}")
bench=$(realpath "$(dirname "$0")/../../bench")
require_tools python3 iconv

films="$work/my films"
mkdir "$films"

# Cues in UTF-8, one a line of standard input, as an SRT file ($1) with a
# cue every 12 seconds: two blocks of ten minutes from 51 lines on.
write_srt() {
  local number=0 line start
  while IFS= read -r line; do
    start=$((number * 12 + 1))
    number=$((number + 1))
    printf '%d\r\n00:%02d:%02d,000 --> 00:%02d:%02d,500\r\n%s\r\n\r\n' "$number" \
      $((start / 60)) $((start % 60)) $(((start + 9) / 60)) $(((start + 9) % 60)) "$line"
  done > "$1"
}

# Lines a film's subtitles hold, with the letters and punctuation that
# windows-1252 keeps beyond ASCII: accents, ’ “ ” … – and œ.
dialogue() {
  cat << 'EOF'
I’m telling you, it wasn’t me.
“Where were you last night?”
Wait… you don’t remember?
It’s late – we should go.
She said “never again”, and she meant it.
Je t’assure que ce n’était pas moi.
Attends… tu ne te souviens de rien ?
Leur cœur n’est plus à la fête, voilà tout.
“Fais-moi confiance”, a-t-il dit. “Ça va marcher.”
Das Mädchen wohnt gleich gegenüber.
Grüß deine Mutter von mir – und pass auf dich auf.
¿Dónde estabas anoche? Mañana hablaremos con el señor García.
<i>Café crème, s’il vous plaît… et l’addition.</i>
- Déjà? - Oui, déjà.
EOF
}

# True when the program shows exactly $1 windows.
windows_shown() {
  program_running
  [ "$(xdotool search --onlyvisible --pid "$program_pid" | wc -l)" -eq "$1" ]
}

# The place of the filter captioned $1 in the open dialog's list, from the
# table of formats: SRT-file first, then Subtitles, then the others in order.
filter_place() {
  local row
  row=$(grep '^format=' "$lists" | grep -n -m 1 -F "format=$1|" | cut -d: -f1)
  [ -n "$row" ] || fail "the table has no format captioned $1"
  echo $((row == 1 ? 0 : row))
}

# Opens file $1 through the open dialog with the filter captioned $2
# chosen, as a user does: to the file's folder first, so that the list
# shows what the filter lets through (kept as screenshot $3); then the name
# without its extension, completed from what the filter lets through.
open_with_filter() {
  local dialog step place
  place=$(filter_place "$2")
  xdotool key ctrl+o
  dialog=$(wait_for_window "Open")
  focus_window "$dialog"
  xdotool type --delay 20 "$(dirname "$1")"
  xdotool key Return Tab
  for ((step = 0; step < place; step++)); do xdotool key Down; done
  sleep 0.5
  # shellcheck disable=SC2046  # the area is four words
  screenshot "$3" $(window_area "$dialog")
  xdotool key shift+Tab
  local name
  name=$(basename "$1")
  xdotool type --delay 20 "${name%.*}"
  # The completions come up in a window of their own, the program's third;
  # Return on one takes it and opens it. The dialog lists the folder first,
  # which a sanitized build on a busy machine has taken over 20 s to do.
  poll 60 "no completions for ${name%.*}" windows_shown 3
  xdotool key Down Return
  wait_for_no_window "Open"
}

# Condenses what main window $1 holds and saves it under the proposed name
# $2, which must then hold the bytes of file $3 (else: fail with $4).
condense_and_save() {
  focus_window "$1"
  xdotool key ctrl+r
  save_proposed "$1"
  wait_for_file "$2"
  cmp "$2" "$3" || fail "$4"
}

# kestrum-condense must read $films/$1 as it reads $2, the SRT it was made
# from (else: fail, naming what $1 holds as $3); what it writes for $1 is
# kept as $work/NAME-expected.srt, NAME being $1 without its extension.
expect_read_as_its_srt() {
  local name=${1%.*}
  "$condense" -o "$work/$name-expected.srt" "$films/$1" > /dev/null
  "$condense" -o "$work/$name-from-srt.srt" "$2" > /dev/null
  cmp "$work/$name-expected.srt" "$work/$name-from-srt.srt" ||
    fail "kestrum-condense reads $3 otherwise than their SRT"
}

python3 "$bench/make_srt.py" 300 --seed 19 -o "$work/talk.srt"
python3 "$bench/srt_to_vtt.py" "$work/talk.srt" -o "$films/talk.vtt" --rolling
# Another film's SRT beside it, which only the filter keeps from being opened.
python3 "$bench/make_srt.py" 300 --seed 20 -o "$films/talk.srt"
expect_read_as_its_srt talk.vtt "$work/talk.srt" "the rolling captions"

python3 "$bench/make_srt.py" 300 --seed 21 -o "$work/anime.srt"
python3 "$bench/srt_to_formats.py" "$work/anime.srt" ass -o "$films/anime.ass" \
  --srt "$work/anime-as-ass.srt"
# Another film's SRT of the same name, which only the filter keeps away.
python3 "$bench/make_srt.py" 300 --seed 22 -o "$films/anime.srt"
expect_read_as_its_srt anime.ass "$work/anime-as-ass.srt" "the ASS events"

python3 "$bench/make_srt.py" 300 --seed 23 -o "$work/lecture.srt"
python3 "$bench/srt_to_markup.py" ttml "$work/lecture.srt" -o "$films/lecture.ttml"
# Another lecture's SRT of the same name, which only the filter keeps away.
python3 "$bench/make_srt.py" 300 --seed 24 -o "$films/lecture.srt"
expect_read_as_its_srt lecture.ttml "$work/lecture.srt" "the TTML paragraphs"

for _ in 1 2 3 4; do dialogue; done | write_srt "$work/film-utf8.srt"
iconv -f UTF-8 -t WINDOWS-1252 "$work/film-utf8.srt" > "$films/film.srt"
"$condense" -e windows-1252 -o "$work/film-expected.srt" "$films/film.srt" > /dev/null

start_xvfb

# The captions through the "WebVTT (*.vtt)" filter.
start_program "$program"
main=$(wait_for_window "Make longer SRT-blocks")
focus_window "$main"
open_with_filter "$films/talk.vtt" WebVTT "$out/kestrum-open-webvtt.png"
condense_and_save "$main" "$films/talk_10min.srt" "$work/talk-expected.srt" \
  "talk_10min.srt is not what kestrum-condense writes for talk.vtt"
quit_program "$main"
echo "PASS: talk.vtt opened through the WebVTT filter saved what kestrum-condense writes"

# The ASS subtitles through the "ASS/SSA (*.ass *.ssa)" filter; the proposed
# name drops ".ass" whole.
start_program "$program"
main=$(wait_for_window "Make longer SRT-blocks")
focus_window "$main"
open_with_filter "$films/anime.ass" ASS/SSA "$out/kestrum-open-ass.png"
condense_and_save "$main" "$films/anime_10min.srt" "$work/anime-expected.srt" \
  "anime_10min.srt is not what kestrum-condense writes for anime.ass"
quit_program "$main"
echo "PASS: anime.ass opened through the ASS/SSA filter saved what kestrum-condense writes"

# The TTML captions through the "TTML/DFXP" filter; the proposed name drops
# ".ttml" whole.
start_program "$program"
main=$(wait_for_window "Make longer SRT-blocks")
focus_window "$main"
open_with_filter "$films/lecture.ttml" TTML/DFXP "$out/kestrum-open-ttml.png"
condense_and_save "$main" "$films/lecture_10min.srt" "$work/lecture-expected.srt" \
  "lecture_10min.srt is not what kestrum-condense writes for lecture.ttml"
quit_program "$main"
echo "PASS: lecture.ttml opened through the TTML/DFXP filter saved what kestrum-condense writes"

# "Automatic", one down from "UTF-8" in the Encoding list, two Tabs from
# the number box where the keyboard starts.
start_program "$program"
main=$(wait_for_window "Make longer SRT-blocks")
focus_window "$main"
xdotool key --delay 100 Tab Tab Down
open_through_dialog "$films/film.srt"
sleep 0.5  # time for an error box to come up, and for the window to draw
[ -z "$(window_id "Error")" ] || fail "film.srt was refused: not read with Automatic"
focus_window "$main"
# shellcheck disable=SC2046  # the area is four words
screenshot "$out/kestrum-read-automatic.png" $(window_area "$main")
condense_and_save "$main" "$films/film_10min.srt" "$work/film-expected.srt" \
  "film_10min.srt is not what kestrum-condense -e windows-1252 writes"
quit_program "$main"
echo "PASS: film.srt in windows-1252 opened with Automatic saved what kestrum-condense -e windows-1252 writes"
