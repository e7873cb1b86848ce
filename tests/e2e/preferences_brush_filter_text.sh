#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Join brush dabs", "Filters work on the selection" and "Remember the
# lettering settings" in the real window, each off and then on: a fast brush
# stroke breaks into dabs and then stays joined; Invert with a panel selected
# changes the whole picture and then the panel alone, as one undo step; the
# insert-text window reopens afresh and then with its last size and effect.
. "$(dirname "$0")/harness.sh"

e2e_start
e2e_canvas_place
fast_stroke() {  # one jump of the pointer between press and release, at row $1
  e2e_click_control "button.brush"
  e2e_drag $((cx + 50)) $((cy + $1)) $((cx + 250)) $((cy + $1))
}
invert_panel() {
  e2e_click_control "button.selectArea"
  e2e_drag $((cx + 300)) $((cy + 100)) $((cx + 400)) $((cy + 200))
  e2e_menu SpecialEffectsMenu FiltersMenu Invert
  e2e_snap "$1"
  e2e_key ctrl+z  # the menu's Undo leaves the frame alone
}
open_lettering() {
  e2e_click_control "button.insertText"
  e2e_click $((cx + 40)) $((cy + 350))
  e2e_wait_for InsertTextDialog.sizeList.text
}
letter_and_cancel() {  # size 12 and "Outlined", then Cancel
  e2e_click_control InsertTextDialog.sizeList
  e2e_key Down Return
  e2e_click_control InsertTextDialog.outlined
  e2e_expect_state InsertTextDialog.sizeList.text 12
  e2e_click_control InsertTextDialog.cancelButton
  e2e_window_closes "Insert Text"
}

# --- off ----------------------------------------------------------------------------
fast_stroke 40
e2e_snap brush-off
e2e_expect_canvas_pixel 150 40 "#FFFFFF" "an unjoined stroke leaves a gap between its dabs"
e2e_expect_canvas_pixel 250 40 "#000000" "the dab of the move"
invert_panel invert-off
e2e_expect_canvas_pixel 20 300 "#3F3F3F" "without the setting Invert changes the whole picture"
open_lettering
[ -z "$(e2e_state InsertTextDialog.fontList.text)" ] || e2e_fail "the font box shows a font the canvas does not have"
letter_and_cancel
open_lettering
e2e_expect_state InsertTextDialog.sizeList.text 10
e2e_expect_state InsertTextDialog.outlined.checked 0
e2e_click_control InsertTextDialog.cancelButton
e2e_window_closes "Insert Text"

# --- on (the selection frame stays shown: neither the menu nor the dialog hides it) --
e2e_preferences JoinBrushDabs FiltersOnSelection RememberLettering
e2e_click_control "button.selectArea"
e2e_drag $((cx + 300)) $((cy + 100)) $((cx + 400)) $((cy + 200))
e2e_menu SpecialEffectsMenu FiltersMenu Invert
e2e_snap invert-on
e2e_expect_canvas_pixel 20 300 "#FFFFFF" "with the setting Invert leaves the picture outside the frame"
e2e_expect_canvas_pixel 350 150 "#3F3F3F" "and inverts the framed panel"
e2e_key ctrl+z
e2e_snap invert-undone
e2e_expect_canvas_pixel 350 150 "#FFFFFF" "one Undo brings the panel back"
fast_stroke 80
e2e_snap brush-on
e2e_expect_canvas_pixel 150 80 "#000000" "a joined stroke paints its tip all along the move"
open_lettering
[ -n "$(e2e_state InsertTextDialog.fontList.text)" ] || e2e_fail "the font box is empty"
letter_and_cancel
open_lettering
e2e_expect_state InsertTextDialog.sizeList.text 12
e2e_expect_state InsertTextDialog.outlined.checked 1
e2e_click_control InsertTextDialog.cancelButton
e2e_close_discarding
e2e_expect_exit 5
e2e_pass
