#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Painting with the real mouse: the "Pencil Tool" button selects the pencil,
# a drag across the canvas leaves a black stroke where the pointer went, and
# the status bar follows the pointer. Nothing is saved.
. "$(dirname "$0")/harness.sh"

e2e_start
e2e_click_control "button.pencil"
e2e_expect_state panel8 "Pencil"

IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas_view)"
[ -n "$ch" ] || e2e_fail "no canvas in the report"
before=$(e2e_screenshot before.png)
e2e_expect_region_colour "$before" "$((cx + 40)),$((cy + 40)),200,100" "#FFFFFF"

# A stroke from (50, 60) to (230, 60) and down to (230, 130) in canvas pixels.
e2e_move $((cx + 50)) $((cy + 60))
xdotool mousedown 1
sleep 0.1
for x in 80 110 140 170 200 230; do e2e_move $((cx + x)) $((cy + 60)); done
for y in 90 130; do e2e_move $((cx + 230)) $((cy + y)); done
xdotool mouseup 1
sleep 0.3
e2e_expect_state panel3 "230,130"

shot=$(e2e_screenshot stroke.png)
# The horizontal run is black along its length, and a row below it stays white.
e2e_expect_region_colour "$shot" "$((cx + 55)),$((cy + 60)),170,1" "#000000"
e2e_expect_region_colour "$shot" "$((cx + 230)),$((cy + 65)),1,60" "#000000"
e2e_expect_region_colour "$shot" "$((cx + 55)),$((cy + 64)),170,1" "#FFFFFF"

e2e_close_discarding
e2e_expect_exit 5
e2e_pass
