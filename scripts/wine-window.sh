#!/usr/bin/env bash
# Runs the Windows build of the window under Wine on a virtual X server and
# drives it with the keyboard as a Windows user would:
#   - the window: caption, client area 1138 x 480, centred, a screenshot,
#     Ctrl+Q ends it with status 0;
#   - one file: Open through the dialog Qt uses on Windows, Condense, Save
#     under the proposed name; the bytes equal kestrum-condense.exe's;
#   - a batch of three files through the same dialog: three outputs;
#   - a file that is not UTF-8, a file another program holds open for
#     writing, and a read-only target: the "Error" box with the system's
#     message (read back through the clipboard), and the window carries on.
# Usage: scripts/wine-window.sh window|flows KESTRUM_EXE CONDENSE_EXE HOLD_FILE_EXE [OUT_DIR]
# "window" runs the first check, "flows" the others.
# WINE_WINDOW_PREFIX may name a Wine folder of its own to reuse (its Wine
# server is ended at the end); otherwise a new one is made.
set -euo pipefail
part=$1
program=$(realpath "$2")
condense=$(realpath "$3")
hold_file=$(realpath "$4")
out=$(realpath "${5:-.}")
source "$(dirname "$0")/xvfb-common.sh"
require_tools wine xdotool xwininfo xclip

export WINEPREFIX=${WINE_WINDOW_PREFIX:-$work/wine}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
mkdir -p "$WINEPREFIX"

# Wine shows a Unix path as drive Z:.
windows_path() {
  echo "Z:${1//\//\\}"
}

start_xvfb
wineboot -i > /dev/null 2>&1
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT

films="$work/films"
mkdir -p "$films/batch"
cue() {  # number, start, end, text
  printf '%s\r\n%s --> %s\r\n%s\r\n\r\n' "$1" "$2" "$3" "$4"
}
{
  cue 1 00:00:01,000 00:00:02,000 "Bonjour, ça va ?"
  cue 2 00:05:00,000 00:09:00,000 "B"
  cue 3 00:10:00,000 00:10:00,001 "C"
  cue 4 00:12:00,000 00:12:30,000 "日本語"
} > "$films/movie.srt"
for name in one two three; do
  { cue 1 00:00:01,000 00:00:02,000 "$name"; cue 2 00:11:00,000 00:11:02,000 "end"; } \
    > "$films/batch/$name.srt"
done
printf '1\r\n00:00:01,000 --> 00:00:02,000\r\ncaf\xe9\r\n\r\n' > "$films/latin1.srt"
cp "$films/batch/one.srt" "$films/held.srt"

start_wine() {
  start_program_log="$work/program.log"
  wine "$program" > "$start_program_log" 2>&1 < /dev/null &
  program_pid=$!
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

# Types $1 over whatever the dialog's name box proposes.
replace_typed_name() {
  xdotool key End shift+Home
  xdotool type --delay 10 "$1"
}

# Opens $1 (a Windows path, or several quoted names) through the open dialog.
open_files() {
  focus_window "$main"
  xdotool key ctrl+o
  sleep "$dialog_delay"
  replace_typed_name "$1"
  xdotool key Return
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

# 1. The window itself.
if [ "$part" = window ]; then
start_wine
main=$(wait_for_window "Make longer SRT-blocks")
sleep 2  # let Wine map and paint it
info=$(xwininfo -id "$main")
field() { awk -F: -v name="$1" '$1 ~ name { gsub(/ /, "", $2); print $2 }' <<< "$info"; }
size="$(field "Width")x$(field "Height")"
[ "$size" = "1138x480" ] || fail "client area is $size, not 1138x480"
x=$(field "Absolute upper-left X")
y=$(field "Absolute upper-left Y")
# Centred on the 1600 x 1000 screen: Windows centres the frame, whose title
# bar makes the client area sit a little lower than the middle.
[ "$x" -eq 231 ] || fail "window at x $x, not centred at 231"
[ "$y" -ge 260 ] && [ "$y" -le 300 ] || fail "window at y $y, not centred at 260 plus its title bar"
screenshot "$out/kestrum-window-windows.png" "$x" "$y" 1138 480
focus_window "$main"
xdotool key ctrl+q
wait_for_program_end
echo "PASS: window \"Make longer SRT-blocks\", client area $size at $x,$y"
exit 0
fi

# 2. One file: open, condense, save under the proposed name.
start_wine
main=$(wait_for_window "Make longer SRT-blocks")
open_files "$(windows_path "$films/movie.srt")"
condense_and_save
for _ in $(seq 100); do
  [ -f "$films/movie_10min.srt" ] && break
  sleep 0.1
done
wine "$condense" -o "$(windows_path "$work/expected.srt")" "$(windows_path "$films/movie.srt")" \
  > /dev/null
cmp "$films/movie_10min.srt" "$work/expected.srt" || fail "movie_10min.srt differs from the command line's"
echo "PASS: movie_10min.srt saved, identical to kestrum-condense.exe's"

# 3. A batch of three through the same dialog: the folder first, then the names.
focus_window "$main"
xdotool key ctrl+o
sleep "$dialog_delay"
replace_typed_name "$(windows_path "$films/batch")"
xdotool key Return
sleep 1
replace_typed_name '"one.srt" "two.srt" "three.srt"'
xdotool key Return
sleep "$dialog_delay"
focus_window "$main"
xdotool key ctrl+r
for name in one two three; do
  for _ in $(seq 100); do
    [ -f "$films/batch/${name}_10min.srt" ] && break
    sleep 0.1
  done
  wine "$condense" -o "$(windows_path "$work/$name.srt")" "$(windows_path "$films/batch/$name.srt")" \
    > /dev/null
  cmp "$films/batch/${name}_10min.srt" "$work/$name.srt" || fail "batch: ${name}_10min.srt differs"
done
echo "PASS: batch of three written beside their sources"

# 4. Errors through the window.
open_files "$(windows_path "$films/latin1.srt")"
expect_error "No mapping for the Unicode character exists in the target multi-byte code page."

wine "$hold_file" "$(windows_path "$films/held.srt")" "$(windows_path "$work/release")" \
  > /dev/null 2>&1 &
holder=$!
for _ in $(seq 100); do
  [ -f "$work/release.held" ] && break
  sleep 0.1
done
[ -f "$work/release.held" ] || fail "the file holder did not start"
open_files "$(windows_path "$films/held.srt")"
expect_error "Cannot open file \"$(windows_path "$films/held.srt")\". " and-reason
touch "$work/release"
wait "$holder"

open_files "$(windows_path "$films/movie.srt")"
: > "$films/movie_10min.srt"
chmod 444 "$films/movie_10min.srt"
condense_and_save
expect_error "Cannot create file \"$(windows_path "$films/movie_10min.srt")\". " and-reason

# Still usable after the errors: a last file opens, condenses and saves.
chmod 644 "$films/movie_10min.srt"
rm "$films/movie_10min.srt"
open_files "$(windows_path "$films/batch/one.srt")"
rm "$films/batch/one_10min.srt"
condense_and_save
for _ in $(seq 100); do
  [ -f "$films/batch/one_10min.srt" ] && break
  sleep 0.1
done
cmp "$films/batch/one_10min.srt" "$work/one.srt" || fail "after the errors: one_10min.srt differs"
focus_window "$main"
xdotool key ctrl+q
wait_for_program_end
echo "PASS: errors shown in the \"Error\" box; the window stayed usable"
