#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The view follows the window, under a window manager: at the design size a
# 1650 x 550 picture shows 477 x 384 of itself; maximised, canvasViewport and its
# scroll bars take the new room while the options stay at the right edge and
# the status bar at the bottom, and the wheel and Shift+wheel move the bars.
# The screenshots of the design size and the maximised window are kept in
# e2e-output/view beside the program.
. "$(dirname "$0")/harness.sh"
OUT=$(dirname "$INKPANEL_EXE")/e2e-output/view
mkdir -p "$OUT"

e2e_start_xvfb
e2e_start_wm
e2e_start_app
e2e_wait_window

e2e_menu FileMenu NewPicture
e2e_answer "Width (Pixels)" 1650
e2e_answer "Height (Pixels)" 550
e2e_expect_state canvas_size "1654,554"
# The report is rewritten on its own timer: wait for the view to settle.
for i in $(seq 50); do
  IFS=, read -r vx vy vw vh <<<"$(e2e_state canvas_view)"
  [ "$vw,$vh" = "477,384" ] && break
  sleep 0.1
done
[ "$vw,$vh" = "477,384" ] || e2e_fail "at the design size the view is ${vw}x$vh, not 477x384"
IFS=, read -r cx cy rest <<<"$(e2e_state canvas)"

# Wheel and Shift+wheel over the canvas move the bars a few lines a notch.
e2e_move $((vx + 200)) $((vy + 200))
xdotool click 5
e2e_expect_state verticalScroll "900,2550,1"  # three lines of 20 pixels, in twips
xdotool click 5 click 4 click 5
e2e_expect_state verticalScroll "1800,2550,1"
xdotool keydown shift click 5 keyup shift
e2e_expect_state horizontalScroll "900,17655,1"
xdotool click 7 click 7 click 6  # a sideways wheel
e2e_expect_state horizontalScroll "1800,17655,1"
IFS=, read -r sx sy rest <<<"$(e2e_state canvas)"
[ "$sx,$sy" = "$((cx - 120)),$((cy - 120))" ] || e2e_fail "the canvas is at $sx,$sy after scrolling, not $((cx - 120)),$((cy - 120))"

IFS=, read -r wx wy ww wh <<<"$(e2e_state window)"
cp "$(e2e_screenshot design.png)" "$OUT/design.png"
IFS=, read -r optx opty rest <<<"$(e2e_state "shapeFill(0)")"
IFS=, read -r p11x p11y <<<"$(e2e_state at.Panel11)"
e2e_maximise
for i in $(seq 50); do
  IFS=, read -r mx my mw mh <<<"$(e2e_state window)"
  [ "$mw" -gt $((ww + 200)) ] && [ "$mh" -gt $((wh + 200)) ] && break
  sleep 0.1
done
[ "$mw" -gt $((ww + 200)) ] && [ "$mh" -gt $((wh + 200)) ] || e2e_fail "the window was not maximised: $mw x $mh"
# Wait until the layout has followed the new size (the view shows all 554 rows).
for i in $(seq 50); do
  IFS=, read -r nvx nvy nvw nvh <<<"$(e2e_state canvas_view)"
  [ "$nvh" = 554 ] && break
  sleep 0.1
done
sleep 0.3
shot=$(e2e_screenshot maximised.png)
cp "$shot" "$OUT/maximised.png"

# canvasViewport took the room: the view shows the picture's whole height and far more of its width.
IFS=, read -r nvx nvy nvw nvh <<<"$(e2e_state canvas_view)"
[ "$nvh" = 554 ] || e2e_fail "maximised, the view shows $nvh rows of 554"
[ "$nvw" -ge $((vw + mw - ww - 20)) ] || e2e_fail "maximised, the view is only $nvw wide (window $mw)"
[[ "$(e2e_state verticalScroll)" =~ ^0,[0-9]+,0$ ]] || e2e_fail "maximised, the vertical bar is still shown: $(e2e_state verticalScroll)"
IFS=, read -r bx by bw bh <<<"$(e2e_state canvasViewport)"
# The option panel keeps its distance from the right edge, the status bar stays at the bottom.
IFS=, read -r noptx nopty rest <<<"$(e2e_state "shapeFill(0)")"
[ $((mx + mw - noptx)) = $((wx + ww - optx)) ] || e2e_fail "the options moved from the right edge"
[ "$nopty" = "$((opty - wy + my))" ] || e2e_fail "the options moved down"
IFS=, read -r np11x np11y <<<"$(e2e_state at.Panel11)"
[ $((my + mh - np11y)) = $((wy + wh - p11y)) ] || e2e_fail "the status bar left the bottom edge"
[ $((bx + bw)) -lt "$noptx" ] || e2e_fail "canvasViewport overlaps the options"
# What the view shows is the picture: white inside, the grey of the window's own surface nowhere in it.
e2e_expect_region_colour "$shot" "$((nvx + 10)),$((nvy + 10)),$((nvw - 20)),$((nvh - 20))" "#FFFFFF"

xdotool click 5
[[ "$(e2e_state verticalScroll)" =~ ^0,[0-9]+,0$ ]] || e2e_fail "the wheel moved a hidden bar"
xdotool keydown shift click 5 keyup shift
# The report follows the wheel within its next refresh: wait for it (up to 5 s).
for _ in $(seq 50); do
  IFS=, read -r value rest <<<"$(e2e_state horizontalScroll)"
  [ "$value" -gt 1800 ] && break
  sleep 0.1
done
[ "$value" -gt 1800 ] || e2e_fail "Shift+wheel did not move the horizontal bar when maximised"
e2e_close_window
e2e_expect_exit 5
e2e_pass
