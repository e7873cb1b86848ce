#!/usr/bin/env bash
# The tool windows under a window manager (openbox). A window the program
# leaves untitled (a ruler before any Open, the "Scan has been aborted" box)
# shows no title: its _NET_WM_NAME is empty, not the program's name. Capture
# Screen minimises only the main window, so the rulers and the zoom window,
# which stay on top, are in the captured picture as they were on the screen.
. "$(dirname "$0")/harness.sh"

command -v xclip >/dev/null || e2e_fail "xclip is missing (scripts/install-deps.sh)"
# A scanner configuration naming a backend that finds no device: Acquire Image is aborted at once.
mkdir -p "$E2E_DIR/sane"
echo nodevice >"$E2E_DIR/sane/dll.conf"
export SANE_CONFIG_DIR="$E2E_DIR/sane"

e2e_start_xvfb
e2e_start_wm
e2e_start_app
e2e_wait_window

# The program's shown windows other than the main window, one id a line.
others() { xdotool search --onlyvisible --pid "$E2E_APP_PID" 2>/dev/null | grep -vx "$E2E_WINDOW" || true; }
# Waits (up to 5 s) for a window of the program that is not in the list given; prints its id.
new_window() {
  local i id
  for i in $(seq 50); do
    id=$(others | grep -vxF -e "${1:-none}" -e "${2:-none}" | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  e2e_fail "no new window of the program"
}
title_of() { xprop -id "$1" -notype _NET_WM_NAME WM_NAME; }
expect_no_title() {
  local props
  props=$(title_of "$1")
  [ "$props" = $'_NET_WM_NAME = \nWM_NAME = ' ] || [ "$props" = $'_NET_WM_NAME = ""\nWM_NAME = ""' ] ||
    e2e_fail "$2 has a title: $(echo "$props" | tr '\n' ' ')"
}
# geometry ID: the window's inside on the screen as x,y,w,h.
geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X,$Y,$WIDTH,$HEIGHT"
}
# crop SHOT X,Y,W,H OUT: that part of a picture.
crop() {
  local x y w h
  IFS=, read -r x y w h <<<"$2"
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$3"
}

e2e_menu ViewMenu HorizontalRuler
e2e_wait_for HorizontalRuler
ruler=$(new_window)
expect_no_title "$ruler" "the horizontal ruler before any Open"
[ "$(xdotool search --onlyvisible --name '^Inkpanel$' | wc -l)" = 1 ] ||
  e2e_fail "another window than the main window is titled Inkpanel"

e2e_click_control "button.zoomWindow"
e2e_wait_for ZoomWindow
zoom=$(new_window "$ruler")
sleep 0.5  # let them paint
before=$(e2e_screenshot before.png)

e2e_click_control "button.capture"
e2e_expect_state panel2 "Screen Capture.BMP"
xclip -selection clipboard -t image/png -o >"$E2E_DIR/captured.png"
for window in "$ruler" "$zoom"; do
  rect=$(geometry "$window")
  crop "$before" "$rect" "$E2E_DIR/shown-$window.png"
  crop "$E2E_DIR/captured.png" "$rect" "$E2E_DIR/captured-$window.png"
  differ=$(compare -metric AE "$E2E_DIR/shown-$window.png" "$E2E_DIR/captured-$window.png" null: 2>&1 || true)
  [ "$differ" = 0 ] || e2e_fail "the capture differs from the screen in $differ pixels of the window at $rect"
done
e2e_log "the ruler and the zoom window are in the capture as they were shown"

# "Scan has been aborted" has an empty title. (The maximised window's menu
# bar lies under the ruler: it goes first.)
e2e_close_window "$ruler"
for i in $(seq 50); do [ -z "$(e2e_state HorizontalRuler)" ] && break; sleep 0.1; done
e2e_menu FileMenu ScannerMenu Scan
box=$(new_window "$ruler" "$zoom")
sleep 0.3
[ "$(others | grep -vxF -e "$ruler" -e "$zoom" | head -n1)" = "$box" ] || box=$(new_window "$ruler" "$zoom")
expect_no_title "$box" "the \"Scan has been aborted\" box"
e2e_key Return
e2e_close_window
e2e_expect_exit 5
e2e_pass
