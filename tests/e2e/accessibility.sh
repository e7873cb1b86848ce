#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader's view of the main window, read from outside over the
# accessibility bus: each status panel is named by its text and described by
# its tool tip, the colour swatches by their colours, each toolbox button by
# its tool tip, the canvas "Canvas"; the names follow what the panels show.
if [ -z "${E2E_SESSION_BUS:-}" ]; then
  # The accessibility bus is found through a session bus of this run's own.
  exec env E2E_SESSION_BUS=1 dbus-run-session -- bash "$0" "$@"
fi
. "$(dirname "$0")/harness.sh"

reader() { /usr/bin/python3 "$E2E_HERE/accessible.py" "$E2E_APP_PID" "$@" || e2e_fail "the screen reader's view differs (above)"; }

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The accessibility bus and its registry run before the program asks for them.
/usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi; Atspi.get_desktop(0)' ||
  e2e_fail "the accessibility bus is not available"
e2e_start

reader "description=Picture Filename:Untitled.BMP" "description=Picture Size:521,400" \
  "description=Left Button Colour:Black" "description=Right Button Colour:White" \
  "description=Swap Button colours:Swap Button colours" "name=Canvas" \
  "name=New Picture File" "name=Open Picture File" "name=Save Picture File" "name=Print Picture" \
  "name=Pencil Tool" "name=Draw Rectangle" "name=Select Area To Copy" "name=Trace" "name=Capture" \
  "name=Balloon Dialog Type 1 Size 1" "name=Comic Border Type 3" "name=Brush tip 12" "name=Colour chart" \
  "name=Click here to enable Advanced Toolbox."

# The names follow the panels: a tool, swapped colours, a new size, the pointer.
e2e_click_control "button.pencil"
e2e_click_control at.Panel10
e2e_menu FileMenu NewPicture
e2e_answer "Width (Pixels)" 640
e2e_answer "Height (Pixels)" 480
e2e_click_control "button.pencil"
IFS=, read -r cx cy rest <<<"$(e2e_state canvas)"
e2e_move $((cx + 30)) $((cy + 20))
reader "description=Selected Tool:Pencil" "description=Picture Size:640,480" "description=Cursor Position:30,20"
e2e_click_control at.Panel10
reader "description=Left Button Colour:White" "description=Right Button Colour:Black"
e2e_close_window
e2e_expect_exit 5
e2e_pass
