#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A program argument that is not a picture: a "File Error" box, then the
# blank canvas, and the program goes on.
. "$(dirname "$0")/harness.sh"

export XDG_CONFIG_HOME="$E2E_DIR/config"
notes="$E2E_DIR/notes.bmp"
echo "not a picture" >"$notes"

e2e_start_xvfb
e2e_start_app "$notes"
box=
for i in $(seq 300); do
  box=$(xdotool search --onlyvisible --name '^File Error$' 2>/dev/null | head -1 || true)
  [ -n "$box" ] && break
  kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended early"
  sleep 0.1
done
[ -n "$box" ] || e2e_fail "no File Error box"
xdotool windowactivate --sync "$box" key Return || xdotool key Return
e2e_wait_window
e2e_expect_state panel2 "Untitled.BMP"
e2e_expect_state canvas_size "525,404"
[ ! -e "$XDG_CONFIG_HOME/Daubwell V2/Daubwell V2.conf" ] || ! grep -q RecentFile1 "$XDG_CONFIG_HOME/Daubwell V2/Daubwell V2.conf" ||
  e2e_fail "a file that did not open entered the recent-files list"
e2e_close_window
e2e_expect_exit 5
e2e_pass
