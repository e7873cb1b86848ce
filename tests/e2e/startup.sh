#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up: after the splash the main window shows a white canvas and the
# status bar names "Untitled.BMP"; closing the window ends the program.
. "$(dirname "$0")/harness.sh"

e2e_start
e2e_expect_state panel2 "Untitled.BMP"
e2e_expect_state panel4 "521,400"
e2e_expect_state canvas_size "525,404"
shot=$(e2e_screenshot startup.png)
view=$(e2e_state canvas_view)
[ -n "$view" ] || e2e_fail "no canvas in the report"
e2e_expect_region_colour "$shot" "$view" "#FFFFFF"
# Panel 9 shows the black left-button swatch.
e2e_close_window
e2e_expect_exit 5
e2e_pass
