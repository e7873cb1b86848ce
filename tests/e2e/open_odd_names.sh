#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Picture arguments that look like options or are not UTF-8: a file named
# "-green.bmp" opens (it is not taken for a Qt option), several files open
# the first and standard error says only one picture is open at a time, and
# a name in another encoding opens from its bytes.
. "$(dirname "$0")/harness.sh"

cd "$E2E_DIR"
convert -size 60x40 xc:'#00FF00' -type TrueColor "BMP3:green.bmp"
mv -- green.bmp -green.bmp
convert -size 30x20 xc:'#0000FF' -type TrueColor "BMP3:second.bmp"
latin=$(printf 'caf\351.bmp')  # "café" in Latin-1: not valid UTF-8
convert -size 50x70 xc:'#FF0000' -type TrueColor "BMP3:red.bmp"
mv -- red.bmp "$latin"

e2e_start -green.bmp second.bmp
e2e_expect_state panel2 "-green.bmp"
e2e_expect_state canvas_size "60,40"
grep -q "only one picture is open at a time; opening -green.bmp, not second.bmp" "$E2E_DIR/app.log" ||
  e2e_fail "nothing said of the second picture: $(cat "$E2E_DIR/app.log")"
e2e_close_window
e2e_expect_exit 5

e2e_start_app "$latin"
e2e_wait_window
e2e_expect_state canvas_size "50,70"
e2e_close_window
e2e_expect_exit 5
rm -f -- "$latin"
e2e_pass
