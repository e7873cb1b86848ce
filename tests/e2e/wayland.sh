#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program natively on Wayland (QT_QPA_PLATFORM=wayland) under weston.
# It starts under weston's headless backend. Headless weston has no input
# devices, so the rest runs under weston's X11 backend on the scenario's own
# Xvfb, where the pointer and keys sent to the X server reach the program as
# real Wayland input: a pencil stroke, the wheel, Ctrl+wheel, copy and paste
# through the Wayland clipboard (wl-clipboard), and Capture Screen through a
# stand-in screenshot portal on a private session bus: without a dialog, with
# one when the portal refuses that, and the error box when no portal answers.
. "$(dirname "$0")/harness.sh"

for tool in weston wl-copy wl-paste dbus-daemon; do
  command -v "$tool" >/dev/null || e2e_fail "$tool is missing (scripts/install-deps.sh)"
done
E2E_EXTRA_PIDS=()
wayland_cleanup() {
  local pid
  for pid in "${E2E_EXTRA_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  e2e_cleanup
}
trap wayland_cleanup EXIT

export XDG_RUNTIME_DIR="$E2E_DIR/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1

# A session bus of the scenario's own: nothing on it but what the scenario starts.
cat >"$E2E_DIR/bus.conf" <<EOF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$E2E_DIR</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
EOF
{
  read -r DBUS_SESSION_BUS_ADDRESS
  read -r bus_pid
} < <(dbus-daemon --config-file="$E2E_DIR/bus.conf" --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
E2E_EXTRA_PIDS+=("$bus_pid")

# start_weston BACKEND: weston on its own socket, the program's display.
start_weston() {
  export WAYLAND_DISPLAY="inkpanel-$1"
  weston --backend="$1-backend.so" --socket="$WAYLAND_DISPLAY" --shell=kiosk-shell.so --width=1280 --height=1024 \
    --idle-time=0 >"$E2E_DIR/weston-$1.log" 2>&1 &
  WESTON_PID=$!
  E2E_EXTRA_PIDS+=("$WESTON_PID")
  local i
  for i in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && return 0
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.05
  done
  e2e_fail "weston did not start: $(cat "$E2E_DIR/weston-$1.log")"
}
wait_running() {
  local i
  for i in $(seq 150); do
    grep -qx 'running=1' "$E2E_DIR/state" 2>/dev/null && grep -q '^window_id=[1-9]' "$E2E_DIR/state" && return 0
    kill -0 "$E2E_APP_PID" 2>/dev/null || e2e_fail "the program ended early: $(cat "$E2E_DIR/app.log")"
    sleep 0.1
  done
  e2e_fail "the program did not show its window under weston"
}
stop_app() {
  kill "$E2E_APP_PID"
  wait "$E2E_APP_PID" 2>/dev/null || true
  E2E_APP_PID=
  rm -f "$E2E_DIR/state"
}

# --- weston's headless backend: the program starts and shows its window -------
start_weston headless
e2e_start_app
wait_running
e2e_expect_state panel2 "Untitled.BMP"
[ "$(e2e_state platform)" = "wayland" ] || e2e_fail "the program runs on $(e2e_state platform), not wayland"
stop_app
kill "$WESTON_PID"

# --- weston's X11 backend on Xvfb: real pointer and keys -----------------------
e2e_start_xvfb
export QT_QPA_PLATFORM=wayland  # the harness chose xcb for its X server
start_weston x11
picture="$E2E_DIR/big.png"
convert -size 1600x1200 xc:white "$picture"
e2e_start_app "$picture"
wait_running
e2e_expect_state canvas_size "1600,1200"
sleep 0.5

# A pencil stroke.
e2e_key p
e2e_expect_state panel8 "Pencil"
IFS=, read -r cx cy rest <<<"$(e2e_state canvas)"
e2e_drag $((cx + 40)) $((cy + 50)) $((cx + 200)) $((cy + 50))
e2e_expect_state panel3 "200,50"
shot=$(e2e_screenshot stroke.png)
e2e_expect_region_colour "$shot" "$((cx + 45)),$((cy + 50)),150,1" "#000000"
e2e_expect_region_colour "$shot" "$((cx + 45)),$((cy + 53)),150,1" "#FFFFFF"

# The wheel scrolls, Ctrl+wheel zooms.
e2e_move $((cx + 300)) $((cy + 300))
xdotool click 5
sleep 0.3
[ "$(e2e_state verticalScroll | cut -d, -f1)" -gt 0 ] || e2e_fail "the wheel did not scroll: $(e2e_state verticalScroll)"
xdotool keydown ctrl click 4 keyup ctrl
e2e_expect_state panel7 "200%"
e2e_key ctrl+0
e2e_expect_state panel7 ""

# Copy a selection to the Wayland clipboard, and paste a picture from it.
e2e_key s
e2e_expect_state panel8 "Select Area"
IFS=, read -r cx cy rest <<<"$(e2e_state canvas)"
e2e_drag $((cx + 30)) $((cy + 40)) $((cx + 90)) $((cy + 70))
e2e_key ctrl+c
for i in $(seq 50); do
  wl-paste --type image/png >"$E2E_DIR/copied.png" 2>/dev/null && [ -s "$E2E_DIR/copied.png" ] && break
  sleep 0.1
done
[ "$(identify -format '%wx%h' "$E2E_DIR/copied.png" 2>/dev/null)" = "60x30" ] ||
  e2e_fail "the clipboard holds $(identify -format '%wx%h' "$E2E_DIR/copied.png" 2>&1), not the 60x30 selection"
convert -size 40x20 xc:'#FF0000' "$E2E_DIR/red.png"
wl-copy --type image/png <"$E2E_DIR/red.png"
sleep 0.3
e2e_key ctrl+v
e2e_expect_state panel8 "Paste"
e2e_click $((cx + 300)) $((cy + 200))
e2e_move 1200 1000  # weston draws the pointer into the screen
shot=$(e2e_screenshot pasted.png)
e2e_expect_region_colour "$shot" "$((cx + 305)),$((cy + 205)),30,10" "#FF0000"

# Capture Screen through the portal: the stand-in answers with a known picture.
shown="$E2E_DIR/screen.png"
convert -size 320x240 xc:'#2040C0' -fill '#FFFF00' -draw 'rectangle 10,10 59,39' "$shown"
portal() {  # portal PICTURE [refuse-quiet]
  /usr/bin/python3 "$E2E_HERE/stand_in_portal.py" "$1" "$E2E_DIR/portal.log" "${@:2}" >"$E2E_DIR/portal.out" 2>&1 &
  PORTAL_PID=$!
  E2E_EXTRA_PIDS+=("$PORTAL_PID")
  for i in $(seq 100); do grep -q ready "$E2E_DIR/portal.out" 2>/dev/null && return 0; sleep 0.05; done
  e2e_fail "the stand-in portal did not start: $(cat "$E2E_DIR/portal.out")"
}
captured() {  # captured W H: the canvas holds the stand-in's picture, as after any capture
  e2e_expect_state canvas_size "$1,$2"
  e2e_expect_state panel2 "Screen Capture.BMP"
  e2e_expect_state panel4 "$(($1 - 4)),$(($2 - 4))"
}
# The changed picture first asks whether to save it: discard. Kiosk-shell
# centres the box on the screen; the report gives its buttons within it.
discard_changes() {
  e2e_wait_for MessageBox.Discard
  local bx by bw bh x y rest
  IFS=, read -r bx by bw bh <<<"$(e2e_state MessageBox)"
  IFS=, read -r x y rest <<<"$(e2e_state MessageBox.Discard)"
  e2e_click $(((1280 - bw) / 2 + x)) $(((1024 - bh) / 2 + y))
}
portal "$shown"
e2e_key ctrl+F12
discard_changes
captured 320 240
[ "$(cat "$E2E_DIR/portal.log")" = "interactive=0" ] || e2e_fail "the portal was asked: $(cat "$E2E_DIR/portal.log")"
e2e_move 1200 1000
shot=$(e2e_screenshot captured.png)
IFS=, read -r cx cy rest <<<"$(e2e_state canvas)"
e2e_expect_region_colour "$shot" "$((cx + 12)),$((cy + 12)),40,20" "#FFFF00"
e2e_expect_region_colour "$shot" "$((cx + 80)),$((cy + 80)),100,100" "#2040C0"
kill "$PORTAL_PID"
wait "$PORTAL_PID" 2>/dev/null || true

# A portal that wants to ask the person: asked without a dialog, then with one.
rm -f "$E2E_DIR/portal.log"
convert -size 200x150 xc:'#00A000' "$E2E_DIR/screen2.png"
portal "$E2E_DIR/screen2.png" refuse-quiet
e2e_click 1000 5  # the keyboard back to the main window: a click on its menu bar's empty end
e2e_key ctrl+F12
captured 200 150
[ "$(tr '\n' ' ' <"$E2E_DIR/portal.log")" = "interactive=0 interactive=1 " ] ||
  e2e_fail "the portal was asked: $(cat "$E2E_DIR/portal.log")"
kill "$PORTAL_PID"
wait "$PORTAL_PID" 2>/dev/null || true

# No portal at all: the capture's error box says so.
e2e_click 1000 5
e2e_key ctrl+F12
e2e_expect_state message_text "The screen could not be captured: no screenshot service answered"
e2e_key Return
e2e_expect_state message_text ""
stop_app
e2e_pass
