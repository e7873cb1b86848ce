#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lettering: with the text tool chosen, a click on the canvas opens the
# "Insert Text" window; "POW!" typed with "Outlined" checked and Done letters
# it into the canvas where the click was, and the window closes.
. "$(dirname "$0")/harness.sh"

e2e_start
# White letters with a black outline: only the outline can paint black.
e2e_click_control "Panel10"
e2e_click_control "button.insertText"
e2e_expect_state panel8 "Insert Text"

IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas_view)"
x=$((cx + 60)) y=$((cy + 50))
e2e_click "$x" "$y"
for i in $(seq 50); do
  [ -n "$(e2e_state InsertTextDialog.text)" ] && break
  sleep 0.1
done
[ -n "$(e2e_state InsertTextDialog.text)" ] || e2e_fail "the Insert Text window did not open"
window=$(xdotool search --onlyvisible --name '^Insert Text$' | head -n1)
[ -n "$window" ] || e2e_fail "no window titled Insert Text"

e2e_click_control "InsertTextDialog.text"
e2e_type "POW!"
e2e_click_control "InsertTextDialog.outlined"
shot=$(e2e_screenshot before_done.png)
e2e_click_control "InsertTextDialog.doneButton"
for i in $(seq 50); do
  [ -z "$(e2e_state InsertTextDialog)" ] && break
  sleep 0.1
done
[ -z "$(e2e_state InsertTextDialog)" ] || e2e_fail "the Insert Text window stayed open after Done"
sleep 0.3
shot=$(e2e_screenshot lettered.png)

# The lettering starts two pixels right of and below the click.
colours=$(e2e_region_colours "$shot" "$((x - 2)),$((y - 2)),120,40")
echo "$colours" | grep -qx '#000000' || e2e_fail "no black outline near the click: $(echo "$colours" | tr '\n' ' ')"
echo "$colours" | grep -qx '#FFFFFF' || e2e_fail "no white face near the click"
# Nothing above and left of the click was touched.
e2e_expect_region_colour "$shot" "$cx,$cy,50,40" "#FFFFFF"
e2e_close_discarding
e2e_expect_exit 5
e2e_pass
