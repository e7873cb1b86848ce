#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "Panel Layout..." on a new 1500 x 500 page (a canvas of 1504 x 504): three
# panels, gutter 20, margin 20, border 4, each border where it must be in the
# saved file, one Undo taking all of them back. "Desaturate" on a picture of
# every channel value gives each pixel its BT.601 luminance, in the window and
# in the batch tool.
. "$(dirname "$0")/harness.sh"

export HOME="$E2E_DIR/home"
mkdir -p "$HOME"
here=$(dirname "$0")
tool="$(dirname "$INKPANEL_EXE")/inkpanel-filter"
save() {
  e2e_menu FileMenu Save
  e2e_answer "Save Current Picture File" "$E2E_DIR/$1"
  for i in $(seq 50); do [ -s "$E2E_DIR/$1" ] && break; sleep 0.1; done
}
spin() {  # spin NAME VALUE: types the value into the panel layout dialog's box
  e2e_wait_for "PanelLayoutDialog.$1"
  e2e_click_control "PanelLayoutDialog.$1"
  e2e_key ctrl+a
  e2e_type "$2"
}
runs() { python3 "$here/bmp24.py" runs "$E2E_DIR/$1" "$2" "$3"; }

e2e_start
e2e_menu FileMenu NewPicture
e2e_answer "Width (Pixels)" 1500
e2e_answer "Height (Pixels)" 500
e2e_expect_state canvas_size "1504,504"
e2e_menu FileMenu PanelLayout
e2e_window_of "Panel Layout" >/dev/null
spin rows 1
spin columns 3
spin gutter 20
spin margin 20
spin border 4
e2e_click_control PanelLayoutDialog.ok
e2e_window_closes "Panel Layout"
save panels.bmp
# 1424 pixels across for three panels: 474, 475 and 475 wide; 464 down.
want_row="20-23 490-493 514-517 985-988 1009-1012 1480-1483"
[ "$(runs panels.bmp row 250)" = "$want_row" ] || e2e_fail "row 250 has borders at $(runs panels.bmp row 250), not $want_row"
for x in 250 700 1200; do
  [ "$(runs panels.bmp column $x)" = "20-23 480-483" ] || e2e_fail "column $x has borders at $(runs panels.bmp column $x)"
done
[ "$(runs panels.bmp row 10)" = "" ] || e2e_fail "the margin holds black at $(runs panels.bmp row 10)"
[ "$(runs panels.bmp row 21)" = "20-493 514-988 1009-1483" ] || e2e_fail "the top borders are $(runs panels.bmp row 21)"
e2e_menu EditMenu Undo
save undone.bmp
[ "$(runs undone.bmp row 250)" = "" ] || e2e_fail "Undo left borders at $(runs undone.bmp row 250)"

python3 "$here/bmp24.py" channels "$E2E_DIR/channels.bmp"
e2e_menu FileMenu Open
e2e_answer "Open a Picture File" "$E2E_DIR/channels.bmp"
e2e_expect_state canvas_size "256,4"
e2e_menu SpecialEffectsMenu FiltersMenu Desaturate
save grey.bmp
python3 "$here/bmp24.py" desaturated "$E2E_DIR/channels.bmp" "$E2E_DIR/grey.bmp" || e2e_fail "Desaturate is not the luminance"
"$tool" "$E2E_DIR/channels.bmp" "$E2E_DIR/batch.bmp" desaturate || e2e_fail "inkpanel-filter desaturate failed"
cmp -s "$E2E_DIR/grey.bmp" "$E2E_DIR/batch.bmp" || e2e_fail "the batch tool's desaturate differs from the menu's"
e2e_close_window
e2e_expect_exit 5
e2e_pass
