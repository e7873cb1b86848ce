#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Texts shown whole at the design size: the size panel for the largest
# picture (2180 x 2180), the pointer panel at its far corner, the longest tool
# name and a screen capture's name, each ending short of its panel's right
# edge; the toolbox switch's label for either toolbox; every option caption;
# and the corner between the scroll bars in the window's colour.
. "$(dirname "$0")/harness.sh"

e2e_start
[ "$(e2e_state window | cut -d, -f3)" = 784 ] || e2e_fail "the window is not at its design width: $(e2e_state window)"

# shows_whole SHOT X,Y,W,H WHAT [BACKGROUND]: the text inside that framed area
# ends before its last three pixels, which keep the background of its first
# ones (or the given one).
shows_whole() {
  local shot=$1 x y w h background inside right
  IFS=, read -r x y w h <<<"$2"
  background=${4:-$(e2e_region_colours "$shot" "$((x + 1)),$((y + h / 2)),1,1")}
  inside=$(e2e_region_colours "$shot" "$((x + 2)),$((y + 2)),$((w - 4)),$((h - 4))" | wc -l)
  [ "$inside" -gt 1 ] || e2e_fail "$3: nothing is shown in $2"
  right=$(e2e_region_colours "$shot" "$((x + w - 4)),$((y + 2)),3,$((h - 4))")
  [ "$right" = "$background" ] || e2e_fail "$3 runs into the right edge of its area $2: $(echo "$right" | tr '\n' ' ')"
}

# The largest picture: 2180 x 2180.
e2e_menu FileMenu NewPicture
e2e_answer "Width (Pixels)" 2180
e2e_answer "Height (Pixels)" 2180
e2e_expect_state panel4 "2180,2180"
# The longest tool name, and the pointer at the picture's far corner.
e2e_click_control "button.drawRectangle"
e2e_expect_state panel8 "Draw Rectangle"
# Each scroll bar's thumb, at its start after New, dragged past the bar's end
# takes the view to the picture's far corner.
IFS=, read -r vx vy vw vh <<<"$(e2e_state canvas_view)"
e2e_drag $((vx + 21)) $((vy + vh + 8)) $((vx + vw + 300)) $((vy + vh + 8))
e2e_drag $((vx + vw + 8)) $((vy + 21)) $((vx + vw + 8)) $((vy + vh + 300))
IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas)"
e2e_move $((cx + 2179)) $((cy + 2179))
e2e_expect_state panel3 "2179,2179"
shot=$(e2e_screenshot largest.png)
for n in 3 4 5 6 8; do shows_whole "$shot" "$(e2e_state "rect.Panel$n")" "panel $n ($(e2e_state "panel$n"))"; done
shows_whole "$shot" "$(e2e_state rect.Panel2)" "panel 2 ($(e2e_state panel2))"
# The corner where the scroll bars meet, right of the one and below the other.
IFS=, read -r vx vy vw vh <<<"$(e2e_state canvas_view)"
e2e_expect_region_colour "$shot" "$((vx + vw + 2)),$((vy + vh + 2)),13,13" "#E0E0E0"

# A screen capture names itself "Screen Capture.BMP".
e2e_key ctrl+F12
e2e_expect_state panel2 "Screen Capture.BMP"
sleep 1  # the window comes back
shot=$(e2e_screenshot captured.png)
shows_whole "$shot" "$(e2e_state rect.Panel2)" "panel 2 ($(e2e_state panel2))"
shows_whole "$shot" "$(e2e_state rect.Panel4)" "panel 4 ($(e2e_state panel4))"

# The label under the toolbox switch, for either toolbox, and every option caption.
for label in "Advanced Toolbox" "Basic Toolbox"; do
  e2e_click_control at.toolboxSwitch
  e2e_expect_state menu_label "$label"
  shot=$(e2e_screenshot "label.png")
  shows_whole "$shot" "$(e2e_state rect.toolboxSwitchLabel)" "the label \"$label\""
done
for i in 0 1 2 3 4 5 6; do shows_whole "$shot" "$(e2e_state "rect.fillPattern($i)")" "fill pattern caption $i" "#E0E0E0"; done
e2e_close_window
e2e_expect_exit 5
e2e_pass
