# shellcheck shell=bash disable=SC2016,SC2034  # cleanups expand when run; variables for the caller
# Sourced by the runs that drive the real window on a virtual X server, and
# by the scripts that start an installed program there. Sourcing it only
# defines functions; a caller asks for a work folder, the server and the
# program, and each of those adds its own cleanup.
# Exit code 77 tells CTest that the test was skipped (no Xvfb here).

screen_width=1600
screen_height=1000
xvfb_pid=""
program_pid=""
cleanups=()

fail() {
  echo "FAIL: $*" >&2
  # What the screen showed when the run gave up, to tell why.
  if [ -n "${DISPLAY:-}" ] && [ -n "${out:-}" ]; then
    screenshot "$out/failed-$(basename "$0" .sh).png" >&2 || true
  fi
  exit 1
}

run_cleanups() {
  local i
  for ((i = ${#cleanups[@]} - 1; i >= 0; i--)); do
    eval "${cleanups[i]}" || true
  done
}

# Runs the shell command $1 when the script ends, however it ends; the last
# one added runs first.
add_cleanup() {
  [ ${#cleanups[@]} -gt 0 ] || trap run_cleanups EXIT
  cleanups+=("$1")
}

# Makes a private temporary folder, $work, removed at the end.
make_work_folder() {
  work=$(mktemp -d "${TMPDIR:-/tmp}/kestrum-xvfb.XXXXXX")
  add_cleanup 'rm -rf "$work"'
}

# Runs the command after $2 every tenth of a second until it succeeds, for
# up to $1 seconds; then fails saying that $2 did not happen in time.
poll() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what: not within $seconds s"
    sleep 0.1
  done
}

# Waits up to $2 seconds (default 10) until file $1 exists.
wait_for_file() {
  poll "${2:-10}" "no file $1" test -f "$1"
}

# Reads the common arguments of a run: the program, the folder for its
# screenshots (default here), screen_grab (else ImageMagick takes them) and
# kestrum-condense (default: the one of the program's build).
read_run_arguments() {
  program=$(realpath "$1")
  out=$(realpath "${2:-.}")
  grabber=${3:+$(realpath "$3")}
  condense=$(realpath -m "${4:-$(dirname "$program")/../cli/kestrum-condense}")
}

require_tools() {
  command -v Xvfb > /dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null || fail "$tool is not installed (see scripts/dev-packages.sh)"
  done
}

# Begins a run of the program on the virtual X server: reads the script's
# arguments, checks for Xvfb and the tools every run drives the window with,
# and makes the work folder.
begin_run() {
  read_run_arguments "$@"
  require_tools xdotool xwininfo
  make_work_folder
}

# Starts Xvfb on the first free display and exports DISPLAY.
start_xvfb() {
  local display_file="$work/display" attempt number
  add_cleanup 'kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null'
  for attempt in 1 2 3 4 5; do
    # A display number of its own, drawn well above the low ones that
    # servers take first: the tests run servers side by side, and one that
    # ends can take with it the socket of the next server on its number.
    # -noreset: a server resets when its last client leaves (xdotool's, or
    # one program before the next), and refuses clients while it does.
    number=$((RANDOM % 30000 + 100))
    : > "$display_file"
    Xvfb ":$number" -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp \
      -noreset 3> "$display_file" 2> "$work/xvfb.log" &
    xvfb_pid=$!
    poll 10 "Xvfb did not start" xvfb_answered "$display_file"
    if [ -s "$display_file" ]; then
      DISPLAY=":$number"
      export DISPLAY
      return
    fi
    wait "$xvfb_pid" 2>/dev/null || true # the number was taken: another one
  done
  fail "Xvfb did not start: $(cat "$work/xvfb.log")"
}

# Whether Xvfb has written its display number, or ended.
xvfb_answered() {
  [ -s "$1" ] || ! kill -0 "$xvfb_pid" 2>/dev/null
}

# Starts the command in the background as "the program", its output kept
# for the failure messages; it is ended at the end if it is still running.
start_in_background() {
  "$@" > "$work/program.log" 2>&1 < /dev/null &
  program_pid=$!
  add_cleanup stop_program
}

stop_program() {
  [ -z "$program_pid" ] || { kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null; }
  program_pid=""
}

# Starts the program on the virtual display, with Qt's own file dialogs
# (no desktop here to lend native ones).
start_program() {
  [ -d "$work/runtime" ] || mkdir -m 700 "$work/runtime"
  start_in_background env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u QT_QPA_PLATFORMTHEME \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$@"
}

# Starts the command after $1 as start_program does, from folder $1, as a
# user who types "kestrum movie.srt" there.
start_program_in() {
  local folder=$1
  shift
  cd "$folder" || fail "no folder $folder"
  start_program "$@"
  cd - > /dev/null || fail "no way back from $folder"
}

program_running() {
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
}

# Prints the id of the visible window titled exactly $1, if there is one.
window_id() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true
}

window_shown() {
  program_running
  [ -n "$(window_id "$1")" ]
}

window_gone() {
  [ -z "$(window_id "$1")" ]
}

# Prints the id of the visible window titled exactly $1, waiting up to 20 s.
wait_for_window() {
  poll 20 "no window \"$1\"" window_shown "$1"
  window_id "$1"
}

# Waits up to 20 s until no visible window is titled exactly $1.
wait_for_no_window() {
  poll 20 "window \"$1\" still open" window_gone "$1"
}

# Prints "X Y WIDTH HEIGHT" of window $1's client area on the screen.
window_area() {
  xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /Width/ { w = $2 } /Height/ { h = $2 }
    END { print x + 0, y + 0, w + 0, h + 0 }'
}

# Checks that window $1 has a client area of $2 x $3 centred on the screen,
# and prints "X Y WIDTH HEIGHT". Where the system centres the whole frame
# (Windows), its title bar puts the client area lower than the middle by up
# to $4 pixels.
check_client_area() {
  local width=$2 height=$3 title_bar=${4:-0} x y w h
  read -r x y w h <<< "$(window_area "$1")"
  [ "${w}x$h" = "${width}x$height" ] || fail "client area is ${w}x$h, not ${width}x$height"
  local centre_x=$(((screen_width - width) / 2)) centre_y=$(((screen_height - height) / 2))
  [ "$x" -eq "$centre_x" ] || fail "window at x $x, not centred at $centre_x"
  if [ "$y" -lt "$centre_y" ] || [ "$y" -gt $((centre_y + title_bar)) ]; then
    fail "window at y $y, not centred at $centre_y (plus a title bar of up to $title_bar)"
  fi
  echo "$x $y $w $h"
}

# Saves a PNG of the display, or of the area "X Y WIDTH HEIGHT" given after
# the file, with $grabber (screen_grab) or else ImageMagick.
screenshot() {
  local file=$1
  shift
  if [ -n "${grabber:-}" ]; then
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" "$grabber" "$file" "$@" 2> /dev/null
  elif command -v import > /dev/null; then
    if [ $# -eq 4 ]; then
      import -window root -crop "$3x$4+$1+$2" +repage "$file"
    else
      import -window root "$file"
    fi
  else
    echo "no screenshot: give screen_grab or install ImageMagick"
    return 0
  fi
  echo "screenshot: $file"
}

# Gives window $1 the keyboard (there is no window manager to do it).
focus_window() {
  xdotool windowfocus --sync "$1"
}

# Opens file $1 by typing its path into the open dialog (Ctrl+O on the
# focused main window).
open_through_dialog() {
  xdotool key ctrl+o
  local dialog
  dialog=$(wait_for_window "Open")
  focus_window "$dialog"
  xdotool type --delay 20 "$1"
  xdotool key Return
  wait_for_no_window "Open"
}

# Condenses in main window $1, which must refuse with the error box; the box
# is closed with Enter, and a screenshot of it kept as $2 when given.
condense_into_error_box() {
  focus_window "$1"
  xdotool key ctrl+r
  local box
  box=$(wait_for_window "Error")
  if [ -n "${2:-}" ]; then
    sleep 0.5  # let the box draw itself
    # shellcheck disable=SC2046  # the area is four words
    screenshot "$2" $(window_area "$box")
  fi
  focus_window "$box"
  xdotool key Return
  wait_for_no_window "Error"
}

# Saves what main window $1 holds with Ctrl+S under the name the save
# dialog proposes; a screenshot of the dialog is kept as $2 when given.
save_proposed() {
  focus_window "$1"
  xdotool key ctrl+s
  local save
  save=$(wait_for_window "Save As")
  [ -z "${2:-}" ] || screenshot "$2"
  focus_window "$save"
  xdotool key Return
  wait_for_no_window "Save As"
}

program_ended() {
  ! kill -0 "$program_pid" 2>/dev/null
}

# Waits up to 20 s for the program to end; fails unless it ends with 0.
wait_for_program_end() {
  poll 20 "the program did not end" program_ended
  local status=0
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with $status: $(cat "$work/program.log")"
}

# Ends the focused window with Ctrl+Q and waits for a clean exit.
quit_program() {
  focus_window "$1"
  xdotool key ctrl+q
  wait_for_program_end
}
