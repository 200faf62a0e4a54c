# Shared by the xvfb-*.sh scripts (sourced, not run): a private virtual X
# server, the program started on it, waiting for windows, and cleanup.
# Exit code 77 tells CTest that the test was skipped (no Xvfb here).

work=$(mktemp -d "${TMPDIR:-/tmp}/kestrum-xvfb.XXXXXX")
xvfb_pid=""
program_pid=""

cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Saves a PNG of the display, or of the area "X Y WIDTH HEIGHT" given after
# the file, with $grabber (tests/ui's screen_grab) or else ImageMagick.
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

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

require_tools() {
  command -v Xvfb > /dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null || fail "$tool is not installed (see scripts/dev-packages.sh)"
  done
}

# Starts Xvfb on the first free display and exports DISPLAY.
start_xvfb() {
  local display_file="$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3> "$display_file" 2> "$work/xvfb.log" &
  xvfb_pid=$!
  local i
  for i in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb ended: $(cat "$work/xvfb.log")"
    sleep 0.1
  done
  [ -s "$display_file" ] || fail "Xvfb did not start within 10 s"
  export DISPLAY=":$(head -n 1 "$display_file")"
}

# Starts the program on the virtual display, with Qt's own file dialogs
# (no desktop here to lend native ones).
start_program() {
  mkdir -m 700 "$work/runtime"
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u QT_QPA_PLATFORMTHEME \
    QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime" \
    "$@" > "$work/program.log" 2>&1 < /dev/null &
  program_pid=$!
}

# Prints the id of the visible window titled exactly $1, waiting up to 20 s.
wait_for_window() {
  local i id
  for i in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$work/program.log")"
    sleep 0.1
  done
  fail "no window \"$1\" within 20 s"
}

# Prints "X Y WIDTH HEIGHT" of window $1, for a screenshot of it alone.
window_area() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# Waits up to 20 s until no visible window is titled exactly $1.
wait_for_no_window() {
  local i
  for i in $(seq 200); do
    xdotool search --onlyvisible --name "^$1\$" > /dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window \"$1\" still open after 20 s"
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

# Gives window $1 the keyboard (there is no window manager to do it).
focus_window() {
  xdotool windowfocus --sync "$1"
}

# Waits up to 20 s for the program to end; fails unless it ends with 0.
wait_for_program_end() {
  local i
  for i in $(seq 200); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
      local status=0
      wait "$program_pid" || status=$?
      program_pid=""
      [ "$status" -eq 0 ] || fail "the program ended with $status: $(cat "$work/program.log")"
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end within 20 s"
}
