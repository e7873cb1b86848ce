#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Opening a picture given as the program's argument (as "Open with" does):
# the canvas shows it at its own size and the status bar names it; a path
# that is not a picture leaves the blank canvas.
. "$(dirname "$0")/harness.sh"

# The program's settings go to a private folder, never the person's own.
export XDG_CONFIG_HOME="$E2E_DIR/config"
picture="$E2E_DIR/red square.bmp"
convert -size 200x100 xc:'#FF0000' -type TrueColor "BMP3:$picture"

e2e_start "$picture"
e2e_expect_state panel2 "red square.bmp"
e2e_expect_state panel4 "196,96"
e2e_expect_state canvas_size "200,100"
e2e_expect_state "menu.RecentFile0" "enabled"
shot=$(e2e_screenshot opened.png)
view=$(e2e_state canvas_view)
[ -n "$view" ] || e2e_fail "no canvas in the report"
e2e_expect_region_colour "$shot" "$view" "#FF0000"
grep -q "RecentFile1=$E2E_DIR/red square.bmp" "$XDG_CONFIG_HOME/Daubwell V2/Daubwell V2.conf" ||
  e2e_fail "the recent-files list does not hold the picture"
e2e_close_window
e2e_expect_exit 5
e2e_pass
