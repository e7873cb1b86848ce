#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tracing a 1500 x 1200 picture under a window manager: the trace window opens
# clear of the canvas view (beside the main window), its sheet scrolled to the
# part the main view shows and following the main view as it scrolls; a
# stroke dragged on the canvas lands on the sheet at the same canvas pixels,
# and "Finished" makes the tracing the picture.
. "$(dirname "$0")/harness.sh"

picture="$E2E_DIR/harbour.png"
convert -size 1500x1200 xc:white -fill '#3366CC' -draw 'rectangle 1000,700 1400,1100' "$picture"

e2e_start_xvfb
e2e_start_wm
e2e_start_app "$picture"
e2e_wait_window
e2e_expect_state canvas_size "1500,1200"
e2e_expect_state panel4 "1496,1196"  # the canvas size less 4, whole

# overlap A B: whether two x,y,w,h rectangles share a pixel.
overlap() {
  local ax ay aw ah bx by bw bh
  IFS=, read -r ax ay aw ah <<<"$1"
  IFS=, read -r bx by bw bh <<<"$2"
  [ $((ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah)) = 1 ]
}

e2e_click_control "button.trace"
e2e_expect_state panel8 "Trace"
e2e_wait_for TraceWindow.finishedButton
sleep 0.5  # placed and framed by the window manager
view=$(e2e_state canvas_view)
trace=$(e2e_state TraceWindow)
if overlap "$trace" "$view"; then e2e_fail "the trace window ($trace) covers the canvas view ($view)"; fi
overlap "$trace" "$(e2e_state window)" && e2e_log "note: the trace window overlaps the main window ($trace)"
e2e_log "trace window at $trace, canvas view at $view"

# The main view scrolls right and down a few pages; the sheet follows it.
IFS=, read -r vx vy vw vh <<<"$view"
for i in 1 2 3; do
  e2e_click $((vx + vw - 20)) $((vy + vh + 8))  # the horizontal bar's trough, right of its thumb
  e2e_click $((vx + vw + 8)) $((vy + vh - 20))  # the vertical bar's trough, below its thumb
done
IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas)"
left=$((vx - cx)) top=$((vy - cy))
[ "$left" -gt 0 ] && [ "$top" -gt 0 ] || e2e_fail "the main view did not scroll (canvas at $cx,$cy)"
e2e_expect_state TraceWindow.scroll "$left,$top"

# A stroke across the visible part of the canvas, in canvas pixels.
x0=$((left + 40)) y0=$((top + 60)) x1=$((left + 200)) y1=$((top + 60))
e2e_drag $((cx + x0)) $((cy + y0)) $((cx + x1)) $((cy + y1))
shot=$(e2e_screenshot traced.png)
e2e_expect_region_colour "$shot" "$((cx + x0 + 20)),$((cy + y0 - 3)),100,7" "#FFFFFF"  # the canvas is untouched
# On the sheet: its top-left is the centre the report names less half its size.
IFS=, read -r px py rest <<<"$(e2e_state TraceWindow.sheet)"
sheet_x=$((px - 749)) sheet_y=$((py - 599))
colours=$(e2e_region_colours "$shot" "$((sheet_x + x0 + 20)),$((sheet_y + y0)),100,1")
[ "$colours" = "#000000" ] || e2e_fail "the stroke is not on the sheet where it was traced: $(echo "$colours" | tr '\n' ' ')"

e2e_click_control TraceWindow.finishedButton
e2e_expect_state TraceWindow ""
e2e_expect_state canvas_size "1500,1200"
sleep 0.3
shot=$(e2e_screenshot finished.png)
IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas)"
e2e_expect_region_colour "$shot" "$((cx + x0 + 20)),$((cy + y0)),100,1" "#000000"
# The blue block of the picture is gone: the tracing is white but for the stroke.
e2e_expect_region_colour "$shot" "$((cx + x0 + 20)),$((cy + y0 + 20)),100,40" "#FFFFFF"
e2e_close_discarding
e2e_expect_exit 5
e2e_pass
