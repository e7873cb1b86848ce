#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The clone tool under a window manager that moves windows with Alt and the
# left button (openbox): Ctrl+click chooses the source, and a drag elsewhere
# paints with the pixels copied from it.
. "$(dirname "$0")/harness.sh"

e2e_start_xvfb
e2e_start_wm
e2e_start_app
e2e_wait_window

IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas_view)"
[ -n "$ch" ] || e2e_fail "no canvas in the report"

# A black line from (40, 40) to (80, 40) to copy from.
e2e_click_control "button.pencil"
e2e_move $((cx + 40)) $((cy + 40))
xdotool mousedown 1
for x in 60 80; do e2e_move $((cx + x)) $((cy + 40)); done
xdotool mouseup 1
sleep 0.2

# Ctrl+click on the line at (50, 40) chooses the source.
e2e_click_control "button.cloneTool"
e2e_expect_state panel8 "Clone Tool"
e2e_move $((cx + 50)) $((cy + 40))
xdotool keydown ctrl click 1 keyup ctrl
sleep 0.2
before=$(e2e_screenshot before.png)
e2e_expect_region_colour "$before" "$((cx + 150)),$((cy + 100)),40,20" "#FFFFFF"

# A drag from (150, 110) to (181, 110): the first move fixes the offset (101, 70),
# and each 4 x 4 block lands 2 pixels up and left of the pointer, so row 108 turns black.
e2e_move $((cx + 150)) $((cy + 110))
xdotool mousedown 1
# Each move is seen before the next: a window held up by a loaded machine
# would otherwise take several queued moves as one, and the clone tool
# copies at each move it is given.
for x in $(seq 151 2 181); do
  e2e_move $((cx + x)) $((cy + 110))
  e2e_expect_state panel3 "$x,110"
done
xdotool mouseup 1
sleep 0.3
shot=$(e2e_screenshot cloned.png)
e2e_expect_region_colour "$shot" "$((cx + 150)),$((cy + 108)),30,1" "#000000"
e2e_expect_region_colour "$shot" "$((cx + 148)),$((cy + 109)),36,3" "#FFFFFF"
# The window did not move: openbox took no part in the gesture.
IFS=, read -r nx ny rest <<<"$(e2e_state canvas_view)"
[ "$nx,$ny" = "$cx,$cy" ] || e2e_fail "the canvas moved from $cx,$cy to $nx,$ny"

e2e_close_discarding
e2e_expect_exit 5
e2e_pass
