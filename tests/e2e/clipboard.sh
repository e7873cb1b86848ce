#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real X clipboard: a picture put there by another program pastes into the
# canvas; an area selected and copied in the program reads back outside it,
# pixel for pixel, as PNG and as BMP; text on the clipboard pastes nothing;
# Capture Screen makes the canvas the screen's size.
. "$(dirname "$0")/harness.sh"

command -v xclip >/dev/null || e2e_fail "xclip is missing (scripts/install-deps.sh)"

# Same pixels, whatever the file format: 0 differing pixels.
same_pixels() {
  local diff
  diff=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$diff" = 0 ] || e2e_fail "$1 and $2 differ in $diff pixels"
}

e2e_start
IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas)"

# A picture of four flat colours, owned by another program.
picture="$E2E_DIR/outside.png"
convert -size 60x40 xc:white -fill '#FF0000' -draw 'rectangle 0,0 29,19' -fill '#0000FF' \
  -draw 'rectangle 30,20 59,39' -fill black -draw 'rectangle 30,0 59,19' -fill '#00C060' \
  -draw 'point 5,35' "PNG24:$picture"
xclip -selection clipboard -t image/png -i "$picture"
e2e_expect_state menu.Paste enabled

# Paste: press at (10, 10), carry to (100, 60), drop: top-left pixel at (101, 61).
e2e_click_control "button.paste"
e2e_expect_state panel8 "Paste"
xdotool mousemove --sync $((cx + 10)) $((cy + 10)) mousedown 1
xdotool mousemove --sync $((cx + 60)) $((cy + 30))
xdotool mousemove --sync $((cx + 100)) $((cy + 60)) mouseup 1
e2e_expect_state panel8 ""
sleep 0.3
shot=$(e2e_screenshot pasted.png)
convert "$shot" -crop "60x40+$((cx + 101))+$((cy + 61))" +repage "PNG24:$E2E_DIR/pasted-area.png"
same_pixels "$picture" "$E2E_DIR/pasted-area.png"
e2e_expect_region_colour "$shot" "$((cx + 101)),$((cy + 60)),60,1" "#FFFFFF"

# Select the pasted area and copy it with the toolbox (its click hides the frame first).
e2e_click_control "button.selectArea"
e2e_expect_state panel8 "Select Area"
e2e_expect_state menu.Copy disabled
e2e_drag $((cx + 101)) $((cy + 61)) $((cx + 161)) $((cy + 101))
e2e_expect_state menu.Copy enabled
e2e_expect_state menu.Cut enabled
# The frame is drawn over the canvas, not into it.
e2e_click_control "button.copy"
e2e_expect_state menu.Copy disabled

# Read it from outside, as other programs do, and again a moment later.
targets=$(xclip -selection clipboard -t TARGETS -o)
for type in image/png image/bmp; do
  grep -qx "$type" <<<"$targets" || e2e_fail "the clipboard does not offer $type: $(echo $targets)"
done
sleep 1
xclip -selection clipboard -t image/png -o >"$E2E_DIR/copied.png"
xclip -selection clipboard -t image/bmp -o >"$E2E_DIR/copied.bmp"
[ "$(identify -format '%wx%h' "$E2E_DIR/copied.png")" = 60x40 ] || e2e_fail "copied picture is not 60x40"
same_pixels "$picture" "$E2E_DIR/copied.png"
same_pixels "$picture" "$E2E_DIR/copied.bmp"
shot=$(e2e_screenshot copied.png)
convert "$shot" -crop "60x40+$((cx + 101))+$((cy + 61))" +repage "PNG24:$E2E_DIR/canvas-after-copy.png"
same_pixels "$picture" "$E2E_DIR/canvas-after-copy.png"

# Text on the clipboard: Paste is disabled in the menu; the toolbox's Paste
# arms a paste that drops nothing.
printf 'just words' | xclip -selection clipboard -i
e2e_expect_state menu.Paste disabled
e2e_click_control "button.paste"
e2e_expect_state panel8 "Paste"
e2e_drag $((cx + 300)) $((cy + 200)) $((cx + 320)) $((cy + 220))
e2e_expect_state panel8 ""
shot=$(e2e_screenshot text-paste.png)
e2e_expect_region_colour "$shot" "$((cx + 200)),$((cy + 150)),250,200" "#FFFFFF"

# Capture Screen: the canvas takes the screen's size; the capture stays on the clipboard.
e2e_click_control "button.capture"
e2e_answer_box Discard "Save changes to Untitled.BMP before opening another picture?"
e2e_expect_state panel2 "Screen Capture.BMP"
e2e_expect_state canvas_size "1280,1024"
e2e_expect_state panel4 "1276,1020"
[ "$(xclip -selection clipboard -t image/png -o | identify -format '%wx%h' -)" = 1280x1024 ] ||
  e2e_fail "the capture is not on the clipboard"

e2e_close_window
e2e_expect_exit 5
e2e_pass
