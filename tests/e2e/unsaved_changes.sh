#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Changes are never thrown away without a word: with a changed picture, New,
# Open, a recent file, Acquire Image, Capture Screen, the toolbox's New, Exit
# and the close box ask "Save changes to NAME ...?" (Save, Discard, Cancel);
# with an unchanged picture nothing is asked and every path goes on as before.
. "$(dirname "$0")/harness.sh"

# SANE's test device, so Acquire Image is there to be asked about.
export SANE_CONFIG_DIR="$E2E_HERE/../data/sane"
picture="$E2E_DIR/strip.bmp"
convert -size 120x90 xc:'#3366CC' "BMP3:$picture"

e2e_start
IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas_view)"

# Unchanged: Open goes straight to its dialog; the picture enters the recent files.
e2e_menu FileMenu Open
e2e_answer "Open a Picture File" "$picture"
e2e_expect_state panel2 "strip.bmp"
[ -z "$(e2e_state MessageBox)" ] || e2e_fail "an unchanged picture was asked about"

stroke() {
  e2e_click_control "button.pencil"
  e2e_drag $((cx + 20)) $((cy + 20)) $((cx + 70)) $((cy + 40))
}
stroke
question="Save changes to strip.bmp before opening another picture?"

# Cancel leaves the changed picture in place on every path.
e2e_menu FileMenu Open
e2e_answer_box Cancel "$question"
e2e_menu FileMenu RecentFile0
e2e_answer_box Cancel "$question"
e2e_menu FileMenu ScannerMenu Scan
e2e_answer_box Cancel "$question"
e2e_click_control "button.capture"
e2e_answer_box Cancel "$question"
e2e_click_control "button.newPicture"
e2e_answer_box Yes "Are You Sure"
e2e_answer_box Cancel "$question"
e2e_menu FileMenu NewPicture
e2e_answer_box Cancel "$question"
e2e_expect_state panel2 "strip.bmp"
e2e_expect_state canvas_size "120,90"
shot=$(e2e_screenshot kept.png)
e2e_expect_region_colour "$shot" "$((cx + 30)),$((cy + 24)),1,1" "#000000"
# Exit and the close box: Cancel keeps the program running.
e2e_menu FileMenu Exit
e2e_answer_box Cancel "Save changes to strip.bmp before closing?"
e2e_close_window
e2e_answer_box Cancel "Save changes to strip.bmp before closing?"
kill -0 "$E2E_APP_PID" || e2e_fail "the program ended after Cancel"

# Discard: New goes on to its own questions.
e2e_menu FileMenu NewPicture
e2e_answer_box Discard "$question"
e2e_answer "Width (Pixels)" 100
e2e_answer "Height (Pixels)" 80
e2e_expect_state panel4 "100,80"

# Save on closing runs Save: its dialog, and the file holds the stroke.
stroke
e2e_close_window
e2e_answer_box Save "Save changes to Untitled.BMP before closing?"
e2e_answer "Save Current Picture File" "$E2E_DIR/saved.bmp"
e2e_expect_exit 5
[ "$(identify -format '%w,%h' "$E2E_DIR/saved.bmp")" = "104,84" ] || e2e_fail "the saved picture is not the new one"
[ "$(convert "$E2E_DIR/saved.bmp" -format '%[hex:p{30,24}]' info:)" = "000000" ] || e2e_fail "the stroke was not saved"

# Unchanged again: the close box ends the program at once.
e2e_start_app
e2e_wait_window
e2e_close_window
e2e_expect_exit 5
e2e_pass
