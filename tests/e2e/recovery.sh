#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing lost in a crash: a few seconds after a stroke the picture has a
# recovery copy; killed with SIGKILL and started again, the program offers it
# back, and the picture returns pixel for pixel with its name, as a changed
# picture. A damaged copy is refused with a message and moved aside.
. "$(dirname "$0")/harness.sh"

copies="$XDG_STATE_HOME/inkpanel"
picture="$E2E_DIR/strip.bmp"
convert -size 200x150 xc:'#CC9933' "BMP3:$picture"
canvas_shot() {
  local shot
  shot=$(e2e_screenshot "$1.png")
  IFS=, read -r x y w h <<<"$(e2e_state canvas_view)"
  convert "$shot" -crop "200x150+$x+$y" +repage "$E2E_DIR/$1-canvas.png"
}
# Waits (up to 20 s) for the message box's button: the program starts behind it.
wait_box() {
  local i
  for i in $(seq 200); do
    [ -n "$(e2e_state "MessageBox.$1")" ] && return 0
    kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended early: $(cat "$E2E_DIR/app.log")"
    sleep 0.1
  done
  e2e_fail "no message box with $1"
}

e2e_start "$picture"
e2e_expect_state panel2 "strip.bmp"
IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas_view)"
e2e_click_control "button.pencil"
e2e_drag $((cx + 20)) $((cy + 30)) $((cx + 150)) $((cy + 90))
e2e_drag $((cx + 40)) $((cy + 120)) $((cx + 180)) $((cy + 20))
for i in $(seq 100); do ls "$copies"/*.info >/dev/null 2>&1 && break; sleep 0.1; done
ls "$copies"/*.info >/dev/null 2>&1 || e2e_fail "no recovery copy 10 s after the strokes"
canvas_shot before

kill -KILL "$E2E_APP_PID"
wait "$E2E_APP_PID" 2>/dev/null || true
e2e_start_app
wait_box Yes
e2e_expect_state message_text "Inkpanel was not closed properly. Restore the picture you were working on?"
e2e_answer_box Yes
e2e_wait_window
e2e_expect_state panel2 "strip.bmp"
canvas_shot after
diff=$(compare -metric AE "$E2E_DIR/before-canvas.png" "$E2E_DIR/after-canvas.png" null: 2>&1) || true
[ "$diff" = 0 ] || e2e_fail "the restored picture differs in $diff pixels"
# Restored as a changed picture: closing asks; Discard removes the copy.
e2e_close_window
e2e_answer_box Discard "Save changes to strip.bmp before closing?"
e2e_expect_exit 5
[ -z "$(ls "$copies")" ] || e2e_fail "files stay in the state folder: $(ls "$copies")"

# A damaged copy: refused with a message, moved aside, never opened.
printf 'inkpanel recovery 1\nwidth=200\nheight=150\nname=lost.bmp\n' >"$copies/1-1.info"
head -c 600 "$picture" >"$copies/1-1.bmp"
e2e_start_app
wait_box Ok
case "$(e2e_state message_text)" in
  "A recovery copy in $copies could not be read ("*"). It was not opened and has been moved aside.") ;;
  *) e2e_fail "the damaged copy's message is \"$(e2e_state message_text)\"" ;;
esac
e2e_answer_box Ok
e2e_wait_window
e2e_expect_state panel2 "Untitled.BMP"
[ -f "$copies/1-1.info.refused" ] && [ -f "$copies/1-1.bmp.refused" ] || e2e_fail "the damaged copy was not moved aside"
e2e_close_window
e2e_expect_exit 5
e2e_pass
