#!/usr/bin/env bash
# Runs the Windows build of the window under Wine on a virtual X server and
# drives it with the keyboard as a Windows user would. Two jobs:
#   window  the caption, a client area of 1138 x 480, centred, a screenshot,
#           and Ctrl+Q ending it with status 0;
#   flows   one file opened through the dialog Qt uses on Windows, condensed
#           and saved under the proposed name (the bytes equal
#           kestrum-condense.exe's); a batch of three through the same dialog;
#           a file that is not UTF-8, a file another program holds open for
#           writing and a read-only target, each giving the "Error" box with
#           the system's message (read back through the clipboard); and the
#           window still usable after them;
#   scales  the layout test (layout_test.exe as KESTRUM_EXE) at Windows'
#           100, 150 and 200 % (LogPixels 96, 144 and 192) with the Windows
#           platform: no control overlaps another, every caption shows whole,
#           the smallest window holds the Settings column; it keeps a
#           picture at each scale, kestrum-PERCENT.png, in OUT_DIR.
# Usage: tests/e2e/wine-window.sh window|flows|scales KESTRUM_EXE CONDENSE_EXE HOLD_FILE_EXE [OUT_DIR]
# WINE_WINDOW_PREFIX may name a Wine folder of its own to reuse (its Wine
# server is ended at the end); otherwise a new one is made.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source-path=SCRIPTDIR/../../scripts
here=$(dirname "$0")
source "$here/xvfb-common.sh"
source "$here/../../scripts/windows-settings.sh"

usage() {
  echo "usage: $0 window|flows|scales KESTRUM_EXE CONDENSE_EXE HOLD_FILE_EXE [OUT_DIR]" >&2
  exit 2
}

# Wine shows a Unix path as drive Z:.
windows_path() {
  echo "Z:${1//\//\\}"
}

start_wine() {
  require_tools wine xdotool xwininfo xclip
  make_work_folder
  start_xvfb
  use_wine_prefix "${WINE_WINDOW_PREFIX:-$work/wine}"
  add_cleanup 'wineserver -k 2>/dev/null'
  start_in_background wine "$program"
  main=$(wait_for_window "Make longer SRT-blocks")
}

# The window itself.
check_window() {
  start_wine
  sleep 2  # let Wine map and paint it
  local area
  area=$(check_client_area "$main" 1138 480 40)
  # shellcheck disable=SC2086  # the area is four words
  screenshot "$out/kestrum-window-windows.png" $area
  quit_program "$main"
  echo "PASS: window \"Make longer SRT-blocks\", client area at ${area// /,}"
}

# The scale Wine gives every program that starts after it is set.
desktop_key='HKCU\Control Panel\Desktop'
set_log_pixels() {
  wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$1" /f > /dev/null
}

check_scales() {
  require_tools wine
  make_work_folder
  # A screen as large as those that ask for 200 %, so the window is not
  # cut to the screen.
  screen_width=3840
  screen_height=2160
  start_xvfb
  use_wine_prefix "${WINE_WINDOW_PREFIX:-$work/wine}"
  add_cleanup 'wineserver -k 2>/dev/null'
  add_cleanup 'set_log_pixels 96'
  local log_pixels percent
  for log_pixels in 96 144 192; do
    percent=$((log_pixels * 100 / 96))
    set_log_pixels "$log_pixels"
    rm -f "$out/kestrum-$percent.png"
    KESTRUM_LAYOUT_PICTURES=$(windows_path "$out") wine "$program" -platform windows \
      > "$work/layout-$percent.log" 2>&1 ||
      fail "the layout at $percent %: $(grep -v '^PASS\|^QDEBUG\|^Totals\|^\*' "$work/layout-$percent.log")"
    # The picture's name tells the scale Qt saw.
    [ -f "$out/kestrum-$percent.png" ] || fail "no picture at $percent %: $(ls "$out")"
    echo "PASS: layout at $percent % (LogPixels $log_pixels): $out/kestrum-$percent.png"
  done
}

cue() {  # number, start, end, text
  printf '%s\r\n%s --> %s\r\n%s\r\n\r\n' "$1" "$2" "$3" "$4"
}

make_films() {
  films="$work/films"
  mkdir -p "$films/batch"
  {
    cue 1 00:00:01,000 00:00:02,000 "Bonjour, ça va ?"
    cue 2 00:05:00,000 00:09:00,000 "B"
    cue 3 00:10:00,000 00:10:00,001 "C"
    cue 4 00:12:00,000 00:12:30,000 "日本語"
  } > "$films/movie.srt"
  local name
  for name in one two three; do
    { cue 1 00:00:01,000 00:00:02,000 "$name"; cue 2 00:11:00,000 00:11:02,000 "end"; } \
      > "$films/batch/$name.srt"
  done
  printf '1\r\n00:00:01,000 --> 00:00:02,000\r\ncaf\xe9\r\n\r\n' > "$films/latin1.srt"
  cp "$films/batch/one.srt" "$films/held.srt"
}

# Reads the text of the focused message box: Qt copies it on Ctrl+C.
message_box_text() {
  xclip -selection clipboard -i < /dev/null
  xdotool key ctrl+c
  sleep 0.5
  xclip -selection clipboard -o 2>/dev/null | tr -d '\r'
}

# Wine's common item dialogs reach X as untitled windows that take the
# keyboard once drawn, so the run waits for them to be drawn instead.
dialog_delay=${WINE_DIALOG_DELAY:-3}

# Types $1 over whatever the dialog's name box proposes, and Enter.
enter_name() {
  xdotool key End shift+Home
  xdotool type --delay 10 "$1"
  xdotool key Return
}

# Opens $1 (a Windows path) through the open dialog.
open_files() {
  focus_window "$main"
  xdotool key ctrl+o
  sleep "$dialog_delay"
  enter_name "$1"
  sleep "$dialog_delay"
}

# Condenses the open file and saves it under the proposed name.
condense_and_save() {
  focus_window "$main"
  xdotool key ctrl+r
  sleep 1
  xdotool key ctrl+s
  sleep "$dialog_delay"
  xdotool key Return  # the proposed name in the source's folder
  sleep "$dialog_delay"
}

# Checks that the window wrote $1 from source $2 as kestrum-condense.exe does.
expect_as_command_line() {
  wait_for_file "$1"
  wine "$condense" -o "$(windows_path "$work/expected.srt")" "$(windows_path "$2")" > /dev/null
  cmp "$1" "$work/expected.srt" || fail "$(basename "$1") differs from the command line's"
}

# Expects the error box and checks its message: exactly $1, or with
# "and-reason" as $2, $1 followed by the system's description and a full stop.
expect_error() {
  local box line
  box=$(wait_for_window "Error")
  focus_window "$box"
  line=$(message_box_text | grep -F -- "$1" | head -n 1 || true)
  if [ "${2:-}" = and-reason ]; then
    [[ "$line" == "$1"?*. ]] || fail "the error box says \"$line\", not \"$1…\""
  else
    [ "$line" = "$1" ] || fail "the error box says \"$line\", not \"$1\""
  fi
  xdotool key Return
  wait_for_no_window "Error"
  echo "error box: $line"
}

flow_one_file() {
  open_files "$(windows_path "$films/movie.srt")"
  condense_and_save
  expect_as_command_line "$films/movie_10min.srt" "$films/movie.srt"
  echo "PASS: movie_10min.srt saved, identical to kestrum-condense.exe's"
}

# The folder first, then the names, as a user picks several files.
flow_batch() {
  open_files "$(windows_path "$films/batch")"
  enter_name '"one.srt" "two.srt" "three.srt"'
  sleep "$dialog_delay"
  focus_window "$main"
  xdotool key ctrl+r
  local name
  for name in one two three; do
    expect_as_command_line "$films/batch/${name}_10min.srt" "$films/batch/$name.srt"
  done
  echo "PASS: batch of three written beside their sources"
}

flow_not_utf8() {
  open_files "$(windows_path "$films/latin1.srt")"
  expect_error "No mapping for the Unicode character exists in the target multi-byte code page."
}

flow_held_file() {
  wine "$hold_file" "$(windows_path "$films/held.srt")" "$(windows_path "$work/release")" \
    > /dev/null 2>&1 &
  local holder=$!
  wait_for_file "$work/release.held"
  open_files "$(windows_path "$films/held.srt")"
  expect_error "Cannot open file \"$(windows_path "$films/held.srt")\". " and-reason
  touch "$work/release"
  wait "$holder"
}

flow_read_only_target() {
  open_files "$(windows_path "$films/movie.srt")"
  : > "$films/movie_10min.srt"
  chmod 444 "$films/movie_10min.srt"
  condense_and_save
  expect_error "Cannot create file \"$(windows_path "$films/movie_10min.srt")\". " and-reason
  rm -f "$films/movie_10min.srt"
}

flow_still_usable() {
  open_files "$(windows_path "$films/batch/one.srt")"
  rm "$films/batch/one_10min.srt"
  condense_and_save
  expect_as_command_line "$films/batch/one_10min.srt" "$films/batch/one.srt"
  echo "PASS: errors shown in the \"Error\" box; the window stayed usable"
}

run_flows() {
  start_wine
  make_films
  flow_one_file
  flow_batch
  flow_not_utf8
  flow_held_file
  flow_read_only_target
  flow_still_usable
  quit_program "$main"
}

[ $# -ge 4 ] || usage
job=$1
program=$(realpath "$2")
condense=$(realpath "$3")
hold_file=$(realpath "$4")
out=$(realpath "${5:-.}")
case "$job" in
  window) check_window ;;
  flows) run_flows ;;
  scales) check_scales ;;
  *) usage ;;
esac
