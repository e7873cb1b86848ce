#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Save writes what the name says: a .jpg name a JPEG file at quality 92, a
# .png name a PNG file that holds the screen's pixels exactly, another name a
# BMP file; the file name panel then names the saved file. The batch tool's
# OUTPUT follows the same rule. ImageMagick reads each back.
. "$(dirname "$0")/harness.sh"

export HOME="$E2E_DIR/home"
mkdir -p "$HOME"
tool="$(dirname "$INKPANEL_EXE")/inkpanel-filter"

e2e_start
e2e_click_control "button.pencil"
IFS=, read -r cx cy rest <<<"$(e2e_state canvas)"
e2e_drag $((cx + 30)) $((cy + 40)) $((cx + 300)) $((cy + 250))
e2e_click_control "button.drawRectangle"
e2e_drag $((cx + 60)) $((cy + 60)) $((cx + 200)) $((cy + 120))
IFS=, read -r vx vy vw vh <<<"$(e2e_state canvas_view)"
import -window root -crop "${vw}x${vh}+${vx}+${vy}" +repage "PNG24:$E2E_DIR/screen.png"

# save NAME FORMAT: saves under NAME; ImageMagick must read it as FORMAT at the canvas's size.
save() {
  local file="$E2E_DIR/$1"
  e2e_menu FileMenu Save
  e2e_answer "Save Current Picture File" "$file"
  for i in $(seq 50); do [ -s "$file" ] && break; sleep 0.1; done
  [[ "$(identify -format '%m %wx%h' "$file")" =~ ^$2\ 525x404$ ]] || e2e_fail "$1 is $(identify -format '%m %wx%h' "$file")"
  e2e_expect_state panel2 "$1"
}
save strip.jpg JPEG
[ "$(identify -format '%Q' "$E2E_DIR/strip.jpg")" = 92 ] || e2e_fail "the JPEG's quality is $(identify -format '%Q' "$E2E_DIR/strip.jpg")"
save strip.png PNG
save "strip final.JPEG" JPEG
save strip.bmp 'BMP3?'
save strip.pic 'BMP3?'
convert "$E2E_DIR/strip.png" -crop "${vw}x${vh}+$((vx - cx))+$((vy - cy))" +repage "PNG24:$E2E_DIR/saved-view.png"
diff=$(compare -metric AE "$E2E_DIR/screen.png" "$E2E_DIR/saved-view.png" null: 2>&1 || true)
[ "$diff" = 0 ] || e2e_fail "the PNG file differs from the screen in $diff pixels"
error=$(compare -metric RMSE "$E2E_DIR/strip.png" "$E2E_DIR/strip.jpg" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true)
awk -v e="$error" 'BEGIN { exit !(e < 0.05) }' || e2e_fail "the JPEG file is far from the picture (RMSE $error)"

# A saved JPEG opens again.
e2e_menu FileMenu Open
e2e_answer "Open a Picture File" "$E2E_DIR/strip.jpg"
e2e_expect_state panel2 "strip.jpg"
e2e_expect_state canvas_size "525,404"
e2e_close_window
e2e_expect_exit 5

# The batch tool: OUTPUT's name chooses its format, in bands and on the canvas.
for operation in blur diffuse; do
  for out in out.jpg out.png out.bmp; do
    "$tool" "$E2E_DIR/strip.png" "$E2E_DIR/$out" "$operation" || e2e_fail "inkpanel-filter $operation to $out failed"
  done
  [ "$(identify -format '%m' "$E2E_DIR/out.jpg")" = JPEG ] || e2e_fail "$operation: out.jpg is not a JPEG file"
  [ "$(identify -format '%m' "$E2E_DIR/out.png")" = PNG ] || e2e_fail "$operation: out.png is not a PNG file"
  [[ "$(identify -format '%m' "$E2E_DIR/out.bmp")" =~ ^BMP3?$ ]] || e2e_fail "$operation: out.bmp is not a BMP file"
  diff=$(compare -metric AE "$E2E_DIR/out.png" "$E2E_DIR/out.bmp" null: 2>&1 || true)
  [ "$diff" = 0 ] || e2e_fail "$operation: the PNG and BMP outputs differ in $diff pixels"
done
e2e_pass
