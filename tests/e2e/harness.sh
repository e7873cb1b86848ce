# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end harness: source it from a scenario script. It runs the real
# program on its own Xvfb display and drives it with xdotool.
#
#   . "$(dirname "$0")/harness.sh"
#   e2e_start            # Xvfb, the program, its main window
#   e2e_screenshot shot.png
#   e2e_expect_state panel2 "Untitled.BMP"
#   e2e_close_window
#   e2e_expect_exit
#
# INKPANEL_EXE names the program (CTest sets it). The program writes what it
# shows to $E2E_DIR/state (INKPANEL_STATE_FILE), one key=value a line:
# window_id, panel1..panel11 (texts), canvas and canvas_view (screen x,y,w,h),
# canvas_size, toolbox (basic/advanced), menu_label, left_colour and
# right_colour (#RRGGBB), button.<name> (a toolbox button: screen centre x,y, 1 when shown,
# 1 when pressed), rect.Panel1..rect.Panel11, rect.toolboxSwitchLabel and
# rect.fillPattern(i) (x,y,w,h),
# brushTip<i>, at.toolboxSwitch and at.Panel1..at.Panel11 (screen centre x,y),
# lineStyle(i), fillPattern(i), shapeFill(i) (the option button's indicator x,y and 1 when
# chosen), lineWidthSlider (its centre), the colour chart palette (x,y,w,h), each open tool
# window (InsertTextDialog=x,y,w,h, its frame) with its named controls (InsertTextDialog.outlined=x,y,enabled)
# and the scroll position of a scrolled area in it (TraceWindow.scroll=x,y),
# the menu bar's titles (menubar.FileMenu=x,y), the items of open menus
# (menuitem.NewPicture=x,y,enabled), menu.<name> (enabled/disabled, checked,
# hidden), horizontalScroll and verticalScroll (value,maximum,shown),
# an open message box (MessageBox=x,y,w,h, its buttons MessageBox.Save=x,y,enabled
# and so on, message_text), canvasViewport (x,y,w,h),
# canvas_presses (presses handled), platform (xcb, wayland), device_pixel_ratio (all positions
# are logical pixels: times the ratio for the screen's), busy_ms (while the busy pointer shows: for how long,
# in steps of 100 ms). e2e_start_wm starts a window manager first, for
# scenarios that maximise the window (e2e_maximise) or place tool windows. The splash pause is
# shortened to E2E_SPLASH_MS (default 400) through INKPANEL_SPLASH_MS.
# Screenshots and the state file of a failed run stay in $E2E_DIR.

set -euo pipefail

E2E_NAME=$(basename "$0" .sh)
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/inkpanel-e2e-$E2E_NAME.XXXXXX")
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_XVFB_PID=
E2E_WM_PID=
E2E_APP_PID=
E2E_WM_PID=
E2E_WINDOW=
E2E_PASSED=0
# The program's settings (the recent-files list) go to this run's own folder,
# never the person's own.
export XDG_CONFIG_HOME="$E2E_DIR/config"
# So do its recovery copies.
export XDG_STATE_HOME="$E2E_DIR/xdg-state"
# The helper scripts leave no compiled copies in the source tree.
export PYTHONDONTWRITEBYTECODE=1

e2e_log() { echo "[$E2E_NAME] $*" >&2; }

e2e_fail() {
  e2e_log "FAIL: $*"
  e2e_log "artefacts kept in $E2E_DIR"
  exit 1
}

e2e_cleanup() {
  if [ -n "$E2E_APP_PID" ] && kill -0 "$E2E_APP_PID" 2>/dev/null; then kill "$E2E_APP_PID" 2>/dev/null || true; fi
  if [ -n "$E2E_WM_PID" ]; then kill "$E2E_WM_PID" 2>/dev/null || true; fi
  if [ -n "$E2E_XVFB_PID" ]; then kill "$E2E_XVFB_PID" 2>/dev/null || true; fi
  if [ "$E2E_PASSED" = 1 ]; then rm -rf "$E2E_DIR"; fi
}
trap e2e_cleanup EXIT

e2e_pass() {
  E2E_PASSED=1
  e2e_log "passed"
}

# Starts Xvfb (E2E_SCREEN pixels, 1280x1024 unless set) on a free display from 100 up (clear of desktops) and points
# DISPLAY at it. Scenarios running side by side choose one at a time under a
# lock, so no two can take the same number; Xvfb's own choice (-displayfd)
# can hand out a display another Xvfb is still using. The lock is taken on
# /tmp itself, where the displays' lock files are, so it leaves no file.
e2e_start_xvfb() {
  local n i lock
  exec {lock}</tmp
  flock "$lock"
  for n in $(seq 100 999); do
    if [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; then continue; fi
    Xvfb ":$n" -screen 0 "${E2E_SCREEN:-1280x1024}x24" -nolisten tcp -noreset {lock}>&- >"$E2E_DIR/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    for i in $(seq 100); do
      kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then break 2; fi
      sleep 0.05
    done
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    E2E_XVFB_PID=
  done
  flock -u "$lock"
  exec {lock}>&-
  [ -n "$E2E_XVFB_PID" ] && kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb did not start: $(cat "$E2E_DIR/xvfb.log")"
  export DISPLAY=":$n"
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
}

# Starts a window manager (openbox) on the display, for scenarios that
# maximise or resize the main window as a person does.
e2e_start_wm() {
  command -v openbox >/dev/null || e2e_fail "openbox is missing (scripts/install-deps.sh)"
  openbox --sm-disable >"$E2E_DIR/wm.log" 2>&1 &
  E2E_WM_PID=$!
  local i
  for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    kill -0 "$E2E_WM_PID" 2>/dev/null || break
    sleep 0.05
  done
  e2e_fail "openbox did not start: $(cat "$E2E_DIR/wm.log")"
}

# Maximises a window (the main window by default) through the window manager.
e2e_maximise() { python3 "$E2E_HERE/x11_maximise.py" "${1:-$E2E_WINDOW}"; }

# Starts the program as ./run does (the executable itself), with its report file.
e2e_start_app() {
  [ -x "${INKPANEL_EXE:-}" ] || e2e_fail "INKPANEL_EXE does not name the program"
  INKPANEL_STATE_FILE="$E2E_DIR/state" INKPANEL_SPLASH_MS="${E2E_SPLASH_MS:-400}" \
    "$INKPANEL_EXE" "$@" >"$E2E_DIR/app.log" 2>&1 &
  E2E_APP_PID=$!
}

# Waits until the only visible window titled "Inkpanel" is the main window
# (the splash is gone); sets E2E_WINDOW.
e2e_wait_window() {
  local timeout=${1:-30} waited=0 ids
  while :; do
    kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended early: $(cat "$E2E_DIR/app.log")"
    ids=$(xdotool search --onlyvisible --name '^Inkpanel$' 2>/dev/null || true)
    if [ -n "$ids" ] && [ "$ids" = "$(e2e_state window_id)" ] && grep -q '^running=1$' "$E2E_DIR/state" 2>/dev/null; then
      E2E_WINDOW=$ids
      break
    fi
    sleep 0.1
    waited=$((waited + 1))
    [ "$waited" -lt $((timeout * 10)) ] || e2e_fail "no main window titled Inkpanel after ${timeout}s"
  done
  sleep 0.5  # let it paint
}

e2e_start() {
  e2e_start_xvfb
  e2e_start_app "$@"
  e2e_wait_window
}

# The value of a key of the program's report.
e2e_state() {
  local key=$1 line
  [ -f "$E2E_DIR/state" ] || return 0
  while IFS= read -r line; do
    if [ "${line%%=*}" = "$key" ]; then
      printf '%s\n' "${line#*=}"
      return 0
    fi
  done <"$E2E_DIR/state"
}

# Waits (up to 5 s) until a key of the report has the value.
e2e_expect_state() {
  local key=$1 want=$2 i
  for i in $(seq 50); do
    [ "$(e2e_state "$key")" = "$want" ] && return 0
    sleep 0.1
  done
  e2e_fail "$key is \"$(e2e_state "$key")\", expected \"$want\""
}

e2e_screenshot() {
  local file="$E2E_DIR/${1:-screen.png}"
  import -window root "$file"
  echo "$file"
}

# e2e_region_colours SHOT X,Y,W,H: the distinct colours of that part, one "#RRGGBB" a line.
e2e_region_colours() {
  local shot=$1 x y w h
  IFS=, read -r x y w h <<<"$2"
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -unique-colors -depth 8 txt:- |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'a-f' 'A-F'
}

# Fails unless every pixel of that part of the screenshot has the colour.
e2e_expect_region_colour() {
  local shot=$1 geometry=$2 colour=$3 colours
  colours=$(e2e_region_colours "$shot" "$geometry")
  [ "$colours" = "$colour" ] || e2e_fail "region $geometry is not all $colour: $(echo "$colours" | head -5 | tr '\n' ' ')"
}

# (--sync would wait for ever when the pointer is already there.)
e2e_move() { xdotool mousemove "$1" "$2"; sleep 0.1; }
e2e_click() { e2e_move "$1" "$2"; xdotool click "${3:-1}"; sleep 0.2; }
e2e_drag() {
  e2e_move "$1" "$2"
  xdotool mousedown "${5:-1}"
  e2e_move "$3" "$4"
  xdotool mouseup "${5:-1}"
  sleep 0.2
}
# Clicks the centre of a control listed in the report, e.g. e2e_click_control "button.pencil"
# or e2e_click_control at.Panel10.
e2e_click_control() {
  local x y rest
  IFS=, read -r x y rest <<<"$(e2e_state "$1")"
  [ -n "$x" ] || e2e_fail "no control $1 in the report"
  e2e_click "$x" "$y" "${2:-1}"
}
e2e_type() { xdotool type --delay 20 "$1"; sleep 0.2; }

# Waits (up to 5 s) until a key appears in the report.
e2e_wait_for() {
  local i
  for i in $(seq 100); do
    [ -n "$(e2e_state "$1")" ] && return 0
    sleep 0.05
  done
  e2e_fail "$1 did not appear in the report"
}

# e2e_menu TITLE ITEM...: opens a menu of the menu bar and clicks down its items.
e2e_menu() {
  local key x y rest
  for key in "menubar.$1" "${@:2}"; do
    [ "$key" = "menubar.$1" ] || key="menuitem.$key"
    e2e_wait_for "$key"
    IFS=, read -r x y rest <<<"$(e2e_state "$key")"
    xdotool mousemove "$x" "$y" click 1
  done
  sleep 0.1
}

# e2e_window_of TITLE: waits (up to 5 s) for a shown window with exactly that title; prints its id.
e2e_title_pattern() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][().*+?^$|\\{}]/\\&/g')"; }
e2e_window_of() {
  local i id
  for i in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$(e2e_title_pattern "$1")" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  e2e_fail "no window titled $1"
}
# e2e_window_closes TITLE: waits (up to 5 s) until no window with that title is shown.
e2e_window_closes() {
  local i
  for i in $(seq 50); do
    xdotool search --onlyvisible --name "$(e2e_title_pattern "$1")" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  e2e_fail "the window titled $1 stayed open"
}

# e2e_answer TITLE TEXT: types the answer into the input box or file dialog of
# that title, presses Enter and waits until the box has gone.
e2e_answer() {
  local id
  id=$(e2e_window_of "$1")
  xdotool windowfocus --sync "$id" 2>/dev/null || true
  e2e_key ctrl+a
  e2e_type "$2"
  e2e_key Return
  e2e_window_closes "$1"
}
e2e_key() { xdotool key "$@"; sleep 0.2; }

# e2e_answer_box BUTTON [TEXT]: waits for the message box (with that text, when
# given), clicks its button (Save, Discard, Cancel, Yes, No, Ok) and waits until it has gone.
e2e_answer_box() {
  e2e_wait_for "MessageBox.$1"
  [ -z "${2:-}" ] || e2e_expect_state message_text "$2"
  local i text
  text=$(e2e_state message_text)
  e2e_click_control "MessageBox.$1"
  # Gone, or followed by another question.
  for i in $(seq 50); do
    [ -z "$(e2e_state MessageBox)" ] || [ "$(e2e_state message_text)" != "$text" ] && return 0
    sleep 0.1
  done
  e2e_fail "the message box stayed open after $1"
}

# Closes the main window as its title bar's close button would.
e2e_close_window() { python3 "$E2E_HERE/x11_close.py" "${1:-$E2E_WINDOW}"; }
# Closes the main window of a changed picture, giving up the changes.
e2e_close_discarding() {
  e2e_close_window
  e2e_answer_box Discard
}

# Fails unless the program ends (with status 0) within the time.
e2e_expect_exit() {
  local timeout=${1:-5} i status=0
  for i in $(seq $((timeout * 10))); do
    kill -0 "$E2E_APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$E2E_APP_PID" 2>/dev/null && e2e_fail "the program still runs ${timeout}s after closing"
  wait "$E2E_APP_PID" || status=$?
  E2E_APP_PID=
  [ "$status" = 0 ] || e2e_fail "the program ended with status $status: $(tail -5 "$E2E_DIR/app.log")"
  xdotool search --onlyvisible --name '^Inkpanel$' >/dev/null 2>&1 && e2e_fail "a window titled Inkpanel is still shown"
  return 0
}

# e2e_preferences KEY...: opens Edit > Preferences, switches each named
# setting over (PreferencesDialog.JoinBrushDabs, ...) and confirms.
e2e_preferences() {
  local key
  e2e_menu EditMenu Preferences
  e2e_window_of "Preferences" >/dev/null
  for key in "$@"; do
    e2e_wait_for "PreferencesDialog.$key"
    e2e_click_control "PreferencesDialog.$key"
  done
  e2e_wait_for PreferencesDialog.ok
  e2e_click_control PreferencesDialog.ok
  e2e_window_closes "Preferences"
}

# e2e_pixel IMAGE X Y: the colour of one pixel of a screenshot or picture file, "#RRGGBB".
e2e_pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6 | sed 's/^/#/'
}

# Canvas pixels on the screen: e2e_canvas_place sets cx, cy to the canvas's
# corner; e2e_snap NAME takes the screenshot the next checks read;
# e2e_canvas_pixel X Y prints a canvas pixel of it, and
# e2e_expect_canvas_pixel X Y COLOUR WHY fails unless it is COLOUR.
e2e_canvas_place() { IFS=, read -r cx cy _ <<<"$(e2e_state canvas)"; }
e2e_snap() {
  sleep 0.3
  E2E_SHOT=$(e2e_screenshot "$1.png")
}
e2e_canvas_pixel() { e2e_pixel "$E2E_SHOT" $((cx + $1)) $((cy + $2)); }
e2e_expect_canvas_pixel() {
  local seen
  seen=$(e2e_canvas_pixel "$1" "$2")
  [ "$seen" = "$3" ] || e2e_fail "$4: pixel $1,$2 is $seen, not $3"
}
