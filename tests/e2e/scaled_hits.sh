#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a scaled screen (QT_SCALE_FACTOR 1.5 and 2) and at 100 % and 200 %, a
# press on any screen pixel works on the picture pixel shown on that screen
# pixel. The picture gives every pixel its own colour, so the screenshot says
# which picture pixel each screen pixel shows: "Steal Colour" clicked on every
# screen pixel of a few picture pixels must pick that colour and the status bar
# must name that pixel; the pencil clicked on every screen pixel of every other
# one of them must paint exactly those, on the screen and in the saved file.
# The pencil's pointer picture is the one drawn at twice the size.
. "$(dirname "$0")/harness.sh"

picture="$E2E_DIR/coded.bmp"
# Pixel (x, y) is #RRGGBB with red 10 + 5x, green 10 + 5y, blue 200.
python3 - "$picture" <<'EOF'
import struct, sys
w, h = 40, 30
row = (w * 3 + 3) // 4 * 4
data = bytearray()
for y in reversed(range(h)):
    line = bytearray()
    for x in range(w):
        line += bytes((200, 10 + 5 * y, 10 + 5 * x))
    data += line + bytes(row - len(line))
header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(header + info + data)
EOF

ratio=1
# Logical to screen pixels, rounded down, and the centre of a control of the report on the screen.
dev() { awk -v v="$1" -v r="$ratio" 'BEGIN { printf "%d", int(v * r) }'; }
click_at() { xdotool mousemove "$1" "$2" click "${3:-1}"; }
click_key() {
  local x y rest
  IFS=, read -r x y rest <<<"$(e2e_state "$1")"
  [ -n "$x" ] || e2e_fail "no control $1 in the report"
  click_at "$(dev "$x")" "$(dev "$y")"
  sleep 0.3
}
menu() {  # menu TITLE ITEM
  e2e_wait_for "menubar.$1"
  click_key "menubar.$1"
  e2e_wait_for "menuitem.$2"
  click_key "menuitem.$2"
}
presses=0
press() {  # press X Y BUTTON: one press on the canvas
  echo "$1 $2 $3" >&"${CLICKS[1]}"
  presses=$((presses + 1))
}
pressed() {  # waits until the program has handled every press
  local i
  for i in $(seq 250); do
    grep -qx "canvas_presses=$presses" "$E2E_DIR/state" 2>/dev/null && return 0
    sleep 0.02
  done
  e2e_fail "press $presses did not arrive"
}
# The picture pixel a colour of the screenshot codes, "x,y", or nothing.
decode() {
  local r=$((16#${1:1:2})) g=$((16#${1:3:2})) b=$((16#${1:5:2}))
  [ "$b" = 200 ] && [ $(((r - 10) % 5)) = 0 ] && [ $(((g - 10) % 5)) = 0 ] || return 0
  echo "$(((r - 10) / 5)),$(((g - 10) / 5))"
}
# colours SHOT X Y W H: "x y #RRGGBB" for every screen pixel of that part.
colours() {
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 txt:- |
    sed -n "s/^\([0-9]*\),\([0-9]*\):.*\(#[0-9A-Fa-f]\{6\}\).*/\1 \2 \3/p" |
    awk -v x0="$2" -v y0="$3" '{ print $1 + x0, $2 + y0, toupper($3) }'
}

report=()
# check ZOOM_NAME PX PY NX NY: the block of NX x NY picture pixels from (PX, PY).
check() {
  local name=$1 px=$2 py=$3 nx=$4 ny=$5 cx cy cw ch x0 y0 x1 y1 shot x y colour at hits=0 misses=0
  IFS=, read -r cx cy cw ch <<<"$(e2e_state canvas)"
  local z=$((cw / 40))
  # The screen pixels around the block, one more each side than it can cover.
  x0=$(dev $((cx + px * z))) y0=$(dev $((cy + py * z)))
  x1=$(($(dev $((cx + (px + nx) * z))) + 2)) y1=$(($(dev $((cy + (py + ny) * z))) + 2))
  x0=$((x0 - 1)) y0=$((y0 - 1))
  shot=$(e2e_screenshot "before-$ratio-$name.png")
  declare -A shows=()
  while read -r x y colour; do shows["$x,$y"]=$colour; done < <(colours "$shot" $x0 $y0 $((x1 - x0)) $((y1 - y0)))

  # Steal Colour on each screen pixel that shows a pixel of the block.
  click_key button.stealColour
  e2e_expect_state panel8 "Steal Colour"
  local targets=() screen=()
  for ((y = y0; y < y1; ++y)); do
    for ((x = x0; x < x1; ++x)); do
      colour=${shows["$x,$y"]}
      at=$(decode "$colour")
      [ -n "$at" ] || continue
      IFS=, read -r ax ay <<<"$at"
      ((ax >= px && ax < px + nx && ay >= py && ay < py + ny)) || continue
      screen+=("$x,$y")
      press "$x" "$y" 1
      pressed
      # The status bar shows the position at its next frame: give it a few.
      for i in $(seq 25); do
        read -r picked where < <(awk -F= '$1 == "left_colour" { c = $2 } $1 == "panel3" { p = $2 } END { print c, p }' "$E2E_DIR/state")
        [ "$where" = "$at" ] && break
        sleep 0.02
      done
      if [ "$picked" = "$colour" ] && [ "$where" = "$at" ]; then
        hits=$((hits + 1))
      else
        misses=$((misses + 1))
        e2e_log "scale $ratio $name: screen $x,$y shows $at ($colour), read $picked at $where"
      fi
      (((ax + ay) % 2 == 0)) && targets+=("$x,$y")
    done
  done
  report+=("scale $ratio at $name: $hits of $((hits + misses)) screen pixels hit")
  [ "$misses" = 0 ] || e2e_fail "scale $ratio at $name: $misses of $((hits + misses)) screen pixels read another pixel"
  [ "$hits" -ge $((nx * ny)) ] || e2e_fail "scale $ratio at $name: only $hits screen pixels show the block"

  # The pencil's right button (white) on every screen pixel of every other pixel of the block.
  click_key button.pencil
  e2e_expect_state panel8 "Pencil"
  local t
  for t in "${targets[@]}"; do press "${t%,*}" "${t#*,}" 3; done
  pressed
  # The pencil's pointer picture is drawn for the scale: twice the size, its point on the hot spot.
  local pointer
  pointer=$(python3 "$E2E_HERE/x11_cursor.py")
  [ "$pointer" = "64 64 2 60" ] || e2e_fail "scale $ratio: the pencil's pointer picture is $pointer, not 64 64 2 60"
  sleep 0.1
  shot=$(e2e_screenshot "after-$ratio-$name.png")
  local wrong=0
  while read -r x y colour; do
    at=$(decode "${shows["$x,$y"]}")
    want=${shows["$x,$y"]}
    if [ -n "$at" ]; then
      IFS=, read -r ax ay <<<"$at"
      ((ax >= px && ax < px + nx && ay >= py && ay < py + ny && (ax + ay) % 2 == 0)) && want="#FFFFFF"
    fi
    [ "$colour" = "$want" ] || { wrong=$((wrong + 1)); e2e_log "screen $x,$y is $colour, not $want"; }
  done < <(colours "$shot" $x0 $y0 $((x1 - x0)) $((y1 - y0)))
  [ "$wrong" = 0 ] || e2e_fail "scale $ratio at $name: $wrong screen pixels show the wrong colour after painting"

  # The saved file: white exactly on those pixels, every other pixel as it was.
  local saved="$E2E_DIR/saved-$ratio-$name.bmp"
  menu FileMenu Save
  e2e_answer "Save Current Picture File" "$saved"
  for i in $(seq 50); do [ -s "$saved" ] && break; sleep 0.1; done
  [ -s "$saved" ] || e2e_fail "$saved was not saved"
  local changed
  changed=$(convert "$saved" -depth 8 txt:- | sed -n 's/^\([0-9]*\),\([0-9]*\):.*\(#[0-9A-F]\{6\}\).*/\1 \2 \3/p' |
    awk '$3 == "#FFFFFF" { print $1 "," $2 }' | sort | tr '\n' ' ')
  for ((y = py; y < py + ny; ++y)); do for ((x = px; x < px + nx; ++x)); do
    (((x + y) % 2 == 0)) && painted+=("$x,$y"); done; done
  local expected
  expected=$(printf '%s\n' "${painted[@]}" | sort | tr '\n' ' ')
  [ "$changed" = "$expected" ] || e2e_fail "scale $ratio at $name: the file's white pixels are $changed, not $expected"
}

# Room for the window at twice its size.
E2E_SCREEN=1920x1200 e2e_start_xvfb
for scale in 1.5 2; do
  presses=0 painted=()
  QT_SCALE_FACTOR=$scale e2e_start_app "$picture"
  e2e_wait_window
  coproc CLICKS { exec python3 -u "$E2E_HERE/x11_clicks.py"; }
  ratio=$(e2e_state device_pixel_ratio)
  [ "$ratio" = "$scale" ] || e2e_fail "the program runs at a scale of $ratio, not $scale"
  e2e_expect_state canvas_size "40,30"
  check 100% 10 10 3 2
  menu ViewMenu ZoomIn
  e2e_expect_state panel7 "200%"
  check 200% 21 13 2 2
  exec {CLICKS[1]}>&-
  wait "$CLICKS_PID" || e2e_fail "the clicks ended badly"
  e2e_close_window
  e2e_expect_exit 5
done
for line in "${report[@]}"; do e2e_log "$line"; done
e2e_pass
