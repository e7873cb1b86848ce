#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zoom of the main view with the real mouse and keys: at 25 % a
# 1650 x 550 picture is whole on the screen, on a grey surround; at 400 % a pencil press lands on
# the canvas pixel under the pointer (read back from the saved file); shapes,
# a selection and a paste made at 200 % give the same pixels as at 100 %.
# A window manager gives the main window the keyboard back after each dialog,
# as on a desktop.
. "$(dirname "$0")/harness.sh"

same_pixels() {
  local diff
  diff=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$diff" = 0 ] || e2e_fail "$1 and $2 differ in $diff pixels"
}
# new_picture WIDTH HEIGHT [discard]: the third word gives up the changes of the picture before.
new_picture() {
  e2e_menu FileMenu NewPicture
  [ -z "${3:-}" ] || e2e_answer_box Discard
  e2e_answer "Width (Pixels)" "$1"
  e2e_answer "Height (Pixels)" "$2"
  e2e_expect_state canvas_size "$(($1 + 4)),$(($2 + 4))"
}
save_as() {
  e2e_menu FileMenu Save
  e2e_answer "Save Current Picture File" "$1"
  for i in $(seq 50); do [ -s "$1" ] && break; sleep 0.1; done
  [ -s "$1" ] || e2e_fail "$1 was not saved"
}
# The canvas's top-left on the screen.
origin() { IFS=, read -r ox oy rest <<<"$(e2e_state canvas)"; }

e2e_start_xvfb
e2e_start_wm
e2e_start_app
e2e_wait_window

# --- 25 %: the whole strip on the screen ---------------------------------------
new_picture 1650 550
e2e_key f  # Fill Region: the whole picture black, so it shows where it is
e2e_expect_state panel8 "Fill Region"
IFS=, read -r vx vy rest <<<"$(e2e_state canvas_view)"
e2e_click $((vx + 100)) $((vy + 100))
for i in 1 2 3; do e2e_key ctrl+minus; done
e2e_expect_state panel7 "25%"
e2e_expect_state canvas "$(e2e_state canvas_view)"  # nothing of it hidden
IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas)"
[ "$cw,$ch" = "414,139" ] || e2e_fail "at 25 % the canvas shows as ${cw}x$ch, not 414x139"
shot=$(e2e_screenshot quarter.png)
e2e_expect_region_colour "$shot" "$cx,$cy,$cw,$ch" "#000000"
# Beside the page, the palette's grey (Mid) and a line (Dark) along its edge.
e2e_expect_region_colour "$shot" "$((cx + cw)),$cy,1,$ch" "#9F9F9F"
e2e_expect_region_colour "$shot" "$((cx + cw + 1)),$cy,20,$ch" "#B8B8B8"
e2e_expect_region_colour "$shot" "$cx,$((cy + ch + 1)),$cw,20" "#B8B8B8"
# Back to 100 %, and "Fit Whole Picture" chooses 25 % again.
e2e_key ctrl+0
e2e_expect_state panel7 ""
e2e_menu ViewMenu FitWholePicture
e2e_expect_state panel7 "25%"

# --- 400 %: a pencil press on the pixel under the pointer ----------------------
new_picture 640 400 discard
e2e_key ctrl+0
for i in 1 2 3; do e2e_key ctrl+plus; done
e2e_expect_state panel7 "400%"
e2e_key p
e2e_expect_state panel8 "Pencil"
origin
IFS=, read -r vx vy rest <<<"$(e2e_state canvas_view)"
# A point in the view (the zoom kept the view's middle, so the canvas's corner
# is off the screen), three pixels right of and two below the top-left of a
# canvas pixel's square of 4 x 4.
px=$(((vx + 101 - ox) / 4)) py=$(((vy + 83 - oy) / 4))
e2e_click $((ox + 4 * px + 3)) $((oy + 4 * py + 2))
e2e_expect_state panel3 "$px,$py"
save_as "$E2E_DIR/dot.bmp"
[ "$(convert "$E2E_DIR/dot.bmp" -format "%[hex:p{$px,$py}]" info:)" = 000000 ] || e2e_fail "pixel ($px, $py) is not black"
black=$(convert "$E2E_DIR/dot.bmp" -colorspace gray -negate -format '%[fx:round(mean*w*h)]' info:)
[ "$black" = 1 ] || e2e_fail "the press painted $black pixels, not one"

# --- 200 % against 100 %: rubber-band shapes, selection and paste --------------
tool() {  # tool KEY NAME: the tool's letter, and the name it shows
  e2e_key "$1"
  e2e_expect_state panel8 "$2"
}
# draw SCALE FILE: the same drawing at a zoom of SCALE, pointing at the
# middle of each canvas pixel's square, saved to FILE.
draw() {
  local k=$1
  new_picture 300 200
  origin
  at() { echo $((ox + k * $1 + k / 2)) $((oy + k * $2 + k / 2)); }
  drag() { e2e_drag $(at "$1" "$2") $(at "$3" "$4"); }
  tool r "Draw Rectangle"
  drag 20 20 80 60
  tool e "Draw Elipse"
  drag 100 20 170 70
  tool l "Draw Line"
  drag 20 100 150 150
  e2e_key g
  e2e_answer "Number of Sides to Polygon" 5
  e2e_expect_state panel8 "Polygon"
  drag 200 60 200 100
  tool s "Select Area"
  drag 20 20 90 70
  e2e_expect_state menu.Copy enabled
  e2e_key ctrl+c
  e2e_key ctrl+v
  e2e_expect_state panel8 "Paste"
  drag 150 100 180 120
  e2e_expect_state panel8 ""
  save_as "$2"
}
e2e_key ctrl+0
draw 1 "$E2E_DIR/at100.bmp"
# Ctrl+wheel over the canvas's corner zooms about it, so the corner stays in view.
origin
e2e_move "$ox" "$oy"
xdotool keydown ctrl click 4 keyup ctrl
e2e_expect_state panel7 "200%"
e2e_expect_state canvas "$ox,$oy,608,408"
draw 2 "$E2E_DIR/at200.bmp"
same_pixels "$E2E_DIR/at100.bmp" "$E2E_DIR/at200.bmp"
# And the drawing is there: the rectangle's corner, the pasted copy of it.
for p in 20,20 79,59 181,121 240,160; do
  [ "$(convert "$E2E_DIR/at200.bmp" -format "%[hex:p{$p}]" info:)" = 000000 ] || e2e_fail "no black at $p"
done

e2e_close_window
e2e_expect_exit 5
e2e_pass
