#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An armed stamp shows: its button stays pressed while it stamps, until a
# tool disarms it.
. "$(dirname "$0")/harness.sh"

pressed() { e2e_state "button.$1" | cut -d, -f4; }
button_look() {  # button_look BUTTON NAME: a screenshot of the button alone
  local x y rest
  IFS=, read -r x y rest <<<"$(e2e_state "button.$1")"
  import -window root -crop "30x30+$((x - 15))+$((y - 15))" +repage "PNG24:$E2E_DIR/$2.png"
}
same() { [ "$(compare -metric AE "$E2E_DIR/$1.png" "$E2E_DIR/$2.png" null: 2>&1 || true)" = 0 ]; }

e2e_start
e2e_click_control at.toolboxSwitch
e2e_expect_state toolbox advanced
sleep 0.3
button_look speechBalloonMedium unarmed
e2e_click_control "button.speechBalloonMedium"
[ "$(pressed speechBalloonMedium)" = 1 ] || e2e_fail "the armed stamp's button is not pressed"
# Stamping on the canvas leaves it armed and its button pressed.
IFS=, read -r cx cy rest <<<"$(e2e_state canvas)"
e2e_click $((cx + 100)) $((cy + 100))
e2e_move $((cx + 10)) $((cy + 10))
sleep 0.3
[ "$(pressed speechBalloonMedium)" = 1 ] || e2e_fail "the button came up after stamping"
button_look speechBalloonMedium armed
same unarmed armed && e2e_fail "the armed stamp's button looks as it did before"
for i in speechBalloonSmall speechBalloonLarge thoughtBalloonSmall thoughtBalloonMedium thoughtBalloonLarge comicBorder1 comicBorder2 comicBorder3; do [ "$(pressed $i)" = 0 ] || e2e_fail "stamp button $i is pressed too"; done

# A tool disarms it: the button comes up.
e2e_click_control at.toolboxSwitch
e2e_click_control "button.pencil"
e2e_expect_state panel8 "Pencil"
e2e_click_control at.toolboxSwitch
e2e_expect_state toolbox advanced
sleep 0.3
[ "$(pressed speechBalloonMedium)" = 0 ] || e2e_fail "the button stays pressed after the stamp was disarmed"
button_look speechBalloonMedium disarmed
same unarmed disarmed || e2e_fail "the disarmed stamp's button does not look as before"
e2e_close_discarding
e2e_expect_exit 5
e2e_pass
