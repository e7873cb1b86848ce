#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The stamp preferences in the real window. Off: a balloon's white square
# erases the border line it is stamped over, on the grid, and one Undo takes
# the line back too. On ("Balloons keep the drawing", "Place balloons freely",
# "Each stamp can be undone"): the balloon lands at the pointer, the line
# beside it stays, it can be dragged away (the line under it comes back) until
# Enter, and one Undo takes back the balloon alone.
. "$(dirname "$0")/harness.sh"

e2e_start
e2e_canvas_place
line_at() {  # a pencil line across the canvas at row $1
  e2e_click_control "button.pencil"
  e2e_drag $((cx + 5)) $((cy + $1)) $((cx + 520)) $((cy + $1))
  e2e_click_control "button.selectArea"  # a tool that paints nothing under the stamp
  e2e_click_control at.toolboxSwitch
  e2e_expect_state toolbox advanced
  e2e_click_control "button.speechBalloonSmall"
}

# --- off: today's stamp ---------------------------------------------------------
line_at 150
e2e_move $((cx + 250)) $((cy + 100))
e2e_click $((cx + 250)) $((cy + 100))
e2e_snap off
e2e_expect_canvas_pixel 210 150 "#FFFFFF" "the grid square's white covers the line"
e2e_expect_canvas_pixel 450 150 "#000000" "the line beside the square"
e2e_click_control at.toolboxSwitch
e2e_click_control "button.undo"
e2e_snap off-undone
e2e_expect_canvas_pixel 450 150 "#FFFFFF" "a stamp takes no undo step of its own: Undo takes the line back too"

# --- on ---------------------------------------------------------------------------
e2e_preferences BalloonsKeepDrawing PlaceBalloonsFreely UndoEachStamp
line_at 300
e2e_click $((cx + 100)) $((cy + 300))  # the balloon's middle lands here
e2e_snap on-landed
e2e_expect_canvas_pixel 100 300 "#FFFFFF" "the balloon's inside"
e2e_expect_canvas_pixel 195 300 "#000000" "the line inside the square but beside the balloon stays"
# Dragged by its middle, 200 pixels right; Enter leaves it there.
e2e_drag $((cx + 100)) $((cy + 300)) $((cx + 300)) $((cy + 300))
e2e_key Return
e2e_snap on-moved
e2e_expect_canvas_pixel 100 300 "#000000" "the line comes back where the balloon was"
e2e_expect_canvas_pixel 300 300 "#FFFFFF" "the balloon at its new place"
e2e_expect_canvas_pixel 395 300 "#000000" "the line beside the moved balloon"
e2e_click_control at.toolboxSwitch
e2e_click_control "button.undo"
e2e_snap on-undone
e2e_expect_canvas_pixel 300 300 "#000000" "Undo takes back the balloon alone"
e2e_expect_canvas_pixel 100 300 "#000000" "the line stays after Undo"
e2e_close_discarding
e2e_expect_exit 5
e2e_pass
