#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The image button under the toolbox column switches between the basic and
# the advanced toolbox; the swap panel of the status bar swaps the colours.
. "$(dirname "$0")/harness.sh"

e2e_start
e2e_expect_state toolbox basic
[ "$(e2e_state "button.speechBalloonSmall" | cut -d, -f3)" = 0 ] || e2e_fail "the balloon buttons are shown with the basic toolbox"

e2e_click_control at.toolboxSwitch
e2e_expect_state toolbox advanced
e2e_expect_state menu_label "Advanced Toolbox"
e2e_expect_state "menu.AdvancedToolbox" "enabled"  # the button leaves the View menu's marks alone
[ "$(e2e_state "button.speechBalloonSmall" | cut -d, -f3)" = 1 ] || e2e_fail "the balloon buttons are not shown"

e2e_click_control at.toolboxSwitch
e2e_expect_state toolbox basic
e2e_expect_state menu_label "Basic Toolbox"

e2e_click_control at.Panel10
e2e_expect_state left_colour "#FFFFFF"
e2e_expect_state right_colour "#000000"
shot=$(e2e_screenshot swapped.png)
IFS=, read -r x y <<<"$(e2e_state at.Panel9)"
e2e_expect_region_colour "$shot" "$((x - 3)),$((y - 3)),6,6" "#FFFFFF"
IFS=, read -r x y <<<"$(e2e_state at.Panel11)"
e2e_expect_region_colour "$shot" "$((x - 3)),$((y - 3)),6,6" "#000000"

e2e_close_window
e2e_expect_exit 5
e2e_pass
