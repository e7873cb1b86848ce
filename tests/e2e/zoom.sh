#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Zoom window: a pencil stroke on the canvas, the zoom window opened from the
# toolbox at magnification 4, and the real pointer resting on the stroke: the
# zoom window shows the one-pixel stroke as a band four pixels high.
. "$(dirname "$0")/harness.sh"

# The share of dark pixels in a part of a screenshot, 0 to 1.
dark_share() {
  local shot=$1 x y w h
  IFS=, read -r x y w h <<<"$2"
  convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage -colorspace gray -threshold 50% -negate -format '%[fx:mean]' info:
}
expect_share() {  # expect_share SHOT GEOMETRY MIN MAX what
  local share
  share=$(dark_share "$1" "$2")
  awk -v s="$share" -v lo="$3" -v hi="$4" 'BEGIN { exit !(s >= lo && s <= hi) }' ||
    e2e_fail "$5: dark share of $2 is $share, expected $3 to $4"
}

e2e_start
IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas)"

# A horizontal pencil stroke along canvas row 100.
e2e_click_control "button.pencil"
e2e_expect_state panel8 "Pencil"
e2e_drag $((cx + 40)) $((cy + 100)) $((cx + 360)) $((cy + 100))

e2e_click_control "button.zoomWindow"
e2e_expect_state panel8 "View Zoom"
for i in $(seq 50); do [ -n "$(e2e_state ZoomWindow.magnification)" ] && break; sleep 0.1; done
IFS=, read -r sx sy rest <<<"$(e2e_state ZoomWindow.magnification)"
[ -n "$sx" ] || e2e_fail "no zoom window in the report"
xdotool search --onlyvisible --name '^Zoom Window x1$' >/dev/null || e2e_fail "no window captioned Zoom Window x1"

# Three notches of the mouse wheel over the slider step the magnification up to 4.
e2e_move "$sx" "$sy"
for i in 1 2 3; do xdotool click 4; sleep 0.2; done
xdotool search --onlyvisible --name '^Zoom Window x4$' >/dev/null || e2e_fail "the caption does not read Zoom Window x4"

# The real pointer comes to rest on the stroke.
e2e_move $((cx + 198)) $((cy + 104))
e2e_move $((cx + 200)) $((cy + 100))
sleep 0.5
IFS=, read -r vx vy rest <<<"$(e2e_state ZoomWindow.magnified)"
left=$((vx - 99)) top=$((vy - 99))  # the report names the pixel at (99, 99)
shot=$(e2e_screenshot zoom.png)

# The stroke's row lies under the crosshair: rows 100 to 103 of the view.
for row in 101 102 103; do
  expect_share "$shot" "$left,$((top + row)),200,1" 0.95 1 "row $row of the zoom view"
done
# Above and below the band the view is white, but for the dotted crosshair.
for row in 96 99 104 108; do
  expect_share "$shot" "$left,$((top + row)),200,1" 0 0.05 "row $row of the zoom view"
done

e2e_close_discarding
e2e_expect_exit 5
e2e_pass
