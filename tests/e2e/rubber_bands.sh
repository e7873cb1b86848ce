#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A rectangle drag cut into by a command: Paste (Ctrl+V) mid-drag, or New
# (Ctrl+N), whose dialogs take the mouse before the release. The rubber band
# goes with the command, and the rest of the drag paints nothing.
. "$(dirname "$0")/harness.sh"

e2e_start
IFS=, read -r cx cy rest <<<"$(e2e_state canvas)"
# A picture on the clipboard, copied from a corner of the canvas, so Paste has something.
e2e_click_control "button.selectArea"
e2e_drag $((cx + 420)) $((cy + 300)) $((cx + 460)) $((cy + 340))
e2e_menu EditMenu Copy

# band_edges SHOT: the colours on the band's four edges, from (60,50) to (250,200).
band_edges() {
  {
    e2e_region_colours "$1" "$((cx + 70)),$((cy + 50)),170,1"
    e2e_region_colours "$1" "$((cx + 70)),$((cy + 199)),170,1"
    e2e_region_colours "$1" "$((cx + 60)),$((cy + 60)),1,130"
    e2e_region_colours "$1" "$((cx + 249)),$((cy + 60)),1,130"
  } | sort -u
}
start_band() {
  e2e_click_control "button.drawRectangle"
  e2e_expect_state panel8 "Draw Rectangle"
  e2e_move $((cx + 60)) $((cy + 50))
  xdotool mousedown 1
  e2e_move $((cx + 150)) $((cy + 120))
  e2e_move $((cx + 250)) $((cy + 200))
  sleep 0.3
  band_edges "$(e2e_screenshot band.png)" | grep -qx '#000000' || e2e_fail "no rubber band while dragging"
}

# Paste mid-drag.
start_band
e2e_key ctrl+v
e2e_expect_state panel8 "Paste"
e2e_move $((cx + 300)) $((cy + 230))
xdotool mouseup 1
sleep 0.3
edges=$(band_edges "$(e2e_screenshot after-paste.png)")
[ "$edges" = "#FFFFFF" ] || e2e_fail "the rubber band stayed after Paste: $(echo "$edges" | tr '\n' ' ')"

# New mid-drag: its dialogs take the mouse; the release comes after them.
start_band
e2e_key ctrl+n
e2e_answer "Width (Pixels)" 500
e2e_answer "Height (Pixels)" 380
xdotool mouseup 1
e2e_expect_state panel4 "500,380"
sleep 0.3
edges=$(band_edges "$(e2e_screenshot after-new.png)")
[ "$edges" = "#FFFFFF" ] || e2e_fail "the rubber band stayed after New: $(echo "$edges" | tr '\n' ' ')"
e2e_key ctrl+z
sleep 0.3
edges=$(band_edges "$(e2e_screenshot after-undo.png)")
[ "$edges" = "#FFFFFF" ] || e2e_fail "a rubber band came back with Undo: $(echo "$edges" | tr '\n' ' ')"
e2e_close_window
e2e_expect_exit 5
e2e_pass
