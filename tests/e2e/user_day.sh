#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A user's day with the real mouse and keyboard: a new 800 x 600 picture;
# pencil, every brush tip, spray, a clear rectangle, a filled ellipse, a
# polygon, a patterned fill, 3D lettering, a speech balloon, a copied and
# pasted area, the clone tool; every filter and effect from the menus; five
# undos and a redo; a JPEG opened, drawn on and saved as BMP; the program
# restarted and the picture opened again from the recent-files list. Each
# step checks the screen, the report or the file for its change.
#
# The run's screenshots go to $E2E_OUTPUT (default: e2e-output/userday beside
# the program). With INKPANEL_DOCS_SHOT=FILE the main window, as it looks
# after the drawing steps, is also written to FILE (docs/main-window.png).
. "$(dirname "$0")/harness.sh"

OUT=${E2E_OUTPUT:-$(dirname "$INKPANEL_EXE")/e2e-output/userday}
mkdir -p "$OUT"
rm -f "$OUT"/*.png
# Settings and the recent-files list stay in this run's own folders.
export HOME="$E2E_DIR/home" XDG_CONFIG_HOME="$E2E_DIR/config"
mkdir -p "$HOME" "$XDG_CONFIG_HOME"
step=0

# shot NAME: a screenshot of the whole screen, kept as $OUT/NN-NAME.png and named in SHOT.
shot() {
  step=$((step + 1))
  SHOT=$(printf '%s/%02d-%s.png' "$OUT" "$step" "$1")
  import -window root "$SHOT"
}

# view_crop SHOT OUTFILE: the visible part of the canvas in that screenshot.
view_crop() {
  local x y w h
  IFS=, read -r x y w h <<<"$(e2e_state canvas_view)"
  convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "PNG24:$2"
  echo "$2"
}

# canvas_now NAME: a fresh screenshot's visible canvas, as $E2E_DIR/NAME.png.
canvas_now() {
  local x y w h
  IFS=, read -r x y w h <<<"$(e2e_state canvas_view)"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "PNG24:$E2E_DIR/$1.png"
  echo "$E2E_DIR/$1.png"
}

pixel_difference() { compare -metric AE "$1" "$2" null: 2>&1 || true; }
same_pixels() {
  local diff
  diff=$(pixel_difference "$1" "$2")
  [ "$diff" = 0 ] || e2e_fail "$3: $1 and $2 differ in $diff pixels"
}

# Waits (up to about 15 s) until the visible canvas differs from BEFORE and holds
# still over two looks; leaves it in $E2E_DIR/NAME.png.
wait_canvas_change() {
  local before=$1 name=$2 what=$3 i changed=0
  canvas_now "$name" >/dev/null
  for i in $(seq 40); do
    sleep 0.15
    cp "$E2E_DIR/$name.png" "$E2E_DIR/$name-last.png"
    canvas_now "$name" >/dev/null
    if [ "$(pixel_difference "$before" "$E2E_DIR/$name.png")" != 0 ]; then
      changed=1
      [ "$(pixel_difference "$E2E_DIR/$name-last.png" "$E2E_DIR/$name.png")" = 0 ] && return 0
    fi
  done
  [ "$changed" = 1 ] || e2e_fail "$what left the canvas unchanged"
  e2e_fail "$what: the canvas keeps changing"
}

# Waits (up to about 5 s) until the visible canvas is EXPECTED, pixel for pixel;
# leaves it in $E2E_DIR/NAME.png.
wait_canvas_equal() {
  local expected=$1 name=$2 what=$3 i
  for i in $(seq 25); do
    canvas_now "$name" >/dev/null
    [ "$(pixel_difference "$expected" "$E2E_DIR/$name.png")" = 0 ] && return 0
    sleep 0.2
  done
  e2e_fail "$what: the canvas differs from $expected in $(pixel_difference "$expected" "$E2E_DIR/$name.png") pixels"
}

# Canvas pixel (x, y) to the screen.
sx() { echo $((CX + $1)); }
sy() { echo $((CY + $1)); }
canvas_origin() { IFS=, read -r CX CY CW CH <<<"$(e2e_state canvas)"; }

# Region checks in canvas pixels on a screenshot: X,Y,W,H.
colours_at() {
  local x y w h
  IFS=, read -r x y w h <<<"$2"
  e2e_region_colours "$1" "$(sx "$x"),$(sy "$y"),$w,$h"
}
# Each check looks again at a fresh screenshot (into the same file) a few times
# before it fails, so a busy machine's late repaint is not taken for a fault.
looks_again() {  # looks_again SHOT CONDITION...
  local shot=$1 i
  shift
  for i in 1 2 3 4 5; do
    "$@" && return 0
    sleep 0.3
    import -window root "$shot"
  done
  return 1
}
all_colour() { [ "$(colours_at "$1" "$2")" = "$3" ]; }
has_colour() { colours_at "$1" "$2" | grep -qx "$3"; }
not_white() { colours_at "$1" "$2" | grep -qvx '#FFFFFF'; }
expect_colour() {
  looks_again "$1" all_colour "$1" "$2" "$3" ||
    e2e_fail "$4: canvas area $2 is not all $3: $(colours_at "$1" "$2" | head -5 | tr '\n' ' ')"
}
expect_has() { looks_again "$1" has_colour "$1" "$2" "$3" || e2e_fail "$4: no $3 in canvas area $2"; }
expect_painted() { looks_again "$1" not_white "$1" "$2" || e2e_fail "$3: canvas area $2 is still white"; }

# The harness's report, menu and dialog steps, by the short names used below.
wait_for() { e2e_wait_for "$@"; }
menu() { e2e_menu "$@"; }
window_of() { e2e_window_of "$@"; }
window_closes() { e2e_window_closes "$@"; }
answer() { e2e_answer "$@"; }

# quick_click KEY: clicks a control of the report without waiting after it; X
# delivers the events that follow after it anyway.
quick_click() {
  local x y rest
  IFS=, read -r x y rest <<<"$(e2e_state "$1")"
  [ -n "$x" ] || e2e_fail "no control $1 in the report"
  xdotool mousemove "$x" "$y" click 1
}

# tool NAME [PANEL8]: a toolbox button, checked through the tool name it shows.
tool() {
  quick_click "button.$1"
  [ -z "${2:-}" ] || e2e_expect_state panel8 "$2"
}

stroke() {  # stroke X0 Y0 X1 Y1 ... in canvas pixels, left button held
  local steps=(mousemove "$(sx "$1")" "$(sy "$2")" sleep 0.05 mousedown 1)
  shift 2
  while [ $# -ge 2 ]; do
    steps+=(sleep 0.03 mousemove "$(sx "$1")" "$(sy "$2")")
    shift 2
  done
  xdotool "${steps[@]}" sleep 0.05 mouseup 1 sleep 0.1
}

start_seconds=$SECONDS
section() { e2e_log "$((SECONDS - start_seconds)) s: $1"; }
e2e_start
shot start

section "A new picture of 800 x 600"
e2e_menu FileMenu NewPicture
e2e_answer "Width (Pixels)" 800
e2e_answer "Height (Pixels)" 600
e2e_expect_state canvas_size "804,604"
e2e_expect_state panel4 "800,600"
e2e_expect_state panel2 "Untitled.BMP"
canvas_origin
shot new-picture; s=$SHOT
expect_colour "$s" 10,10,460,360 "#FFFFFF" "the new picture"

section "Pencil"
tool pencil Pencil
stroke 20 20 80 20 140 20 200 20
shot pencil; s=$SHOT
expect_colour "$s" 22,20,176,1 "#000000" "the pencil stroke"
expect_colour "$s" 22,23,176,1 "#FFFFFF" "below the pencil stroke"

section "Every brush tip, one short stroke each"
tool brush Brush
for i in $(seq 0 11); do
  quick_click "brushTip$i"
  x=$((20 + i * 36))
  stroke "$x" 40 $((x + 6)) 50 $((x + 10)) 60
done
shot brush-tips; s=$SHOT
for i in $(seq 0 11); do
  x=$((20 + i * 36))
  expect_painted "$s" "$((x - 2)),38,16,24" "brush tip $i"
done

section "Spray"
tool sprayCan "Spray Can"
e2e_move "$(sx 430)" "$(sy 100)"
xdotool mousedown 1
for i in $(seq 12); do e2e_move "$(sx $((420 + i % 3 * 10)))" "$(sy $((95 + i % 4 * 5)))"; done
xdotool mouseup 1
sleep 0.2
shot spray; s=$SHOT
expect_has "$s" 400,70,70,60 "#000000" "the spray"
expect_has "$s" 400,70,70,60 "#FFFFFF" "the spray (gaps)"

section "A clear rectangle, a filled ellipse in the right colour, a polygon"
IFS=, read -r px py pw ph <<<"$(e2e_state palette)"
e2e_click $((px + pw * 3 / 10)) $((py + ph * 6 / 10)) 3
right=$(e2e_state right_colour)
[ "$right" != "#FFFFFF" ] || e2e_fail "a right click on the colour chart left the right colour white"
e2e_click_control "shapeFill(1)"
tool drawRectangle "Draw Rectangle"
stroke 20 80 70 120 120 160
e2e_click_control "shapeFill(0)"
tool drawEllipse "Draw Elipse"
stroke 140 80 190 120 240 160
tool polygon
e2e_answer "Number of Sides to Polygon" 5
e2e_expect_state panel8 "Polygon"
stroke 310 125 320 135 335 150
shot shapes; s=$SHOT
expect_colour "$s" 30,90,80,60 "#FFFFFF" "inside the clear rectangle"
expect_colour "$s" 25,80,90,1 "#000000" "the rectangle's top edge"
expect_colour "$s" 180,110,20,20 "$right" "inside the filled ellipse"
expect_has "$s" 140,80,101,81 "#000000" "the ellipse's outline"
expect_has "$s" 270,85,80,80 "#000000" "the polygon"

section "A cross-hatched fill inside the rectangle"
e2e_click_control "fillPattern(4)"
tool fillRegion "Fill Region"
e2e_click "$(sx 70)" "$(sy 120)"
shot pattern-fill; s=$SHOT
expect_has "$s" 30,90,80,60 "#000000" "the patterned fill"
expect_has "$s" 30,90,80,60 "#FFFFFF" "the patterned fill (its gaps)"
expect_colour "$s" 180,110,20,20 "$right" "the ellipse after the fill"

section "Lettering with the 3D effect"
tool insertText "Insert Text"
e2e_click "$(sx 10)" "$(sy 190)"
e2e_wait_for InsertTextDialog.text
e2e_click_control InsertTextDialog.text
e2e_type "BAM!"
e2e_click_control InsertTextDialog.threeD
# A bigger size: the size list's eighth entry below the first size shown.
e2e_click_control InsertTextDialog.sizeList
e2e_key Down Down Down Down Down Down Down Down Return
shot lettering-dialog; s=$SHOT
e2e_click_control InsertTextDialog.doneButton
e2e_expect_state InsertTextDialog ""  # closed
sleep 0.3
shot lettering; s=$SHOT
expect_painted "$s" 10,190,180,50 "the 3D lettering"
expect_painted "$s" 60,190,130,50 "the 3D lettering's later letters"
[ "$(colours_at "$s" 10,190,180,50 | wc -l)" -ge 3 ] || e2e_fail "the 3D lettering shows fewer than two colours"

section "A speech balloon stamp, from the advanced toolbox"
# A press stamps and then runs the selected tool: Steal Colour, whose colour is put back after.
tool stealColour "Steal Colour"
before=$(canvas_now before-stamp)
e2e_menu ViewMenu AdvancedToolbox
e2e_expect_state toolbox advanced
tool speechBalloonSmall
# The balloon's square snaps to the 200-pixel grid: the pointer in cell (1, 1) puts it at (200, 200).
e2e_move "$(sx 300)" "$(sy 300)"
e2e_click "$(sx 300)" "$(sy 300)"
wait_canvas_change "$before" after-stamp "the speech balloon"
shot balloon; s=$SHOT
expect_has "$s" 200,200,195,145 "#000000" "the speech balloon"
expect_colour "$s" 200,196,200,3 "#FFFFFF" "above the balloon's square"
e2e_menu ViewMenu BasicToolbox
e2e_expect_state toolbox basic
e2e_click $((px + 1)) $((py + 1))
e2e_expect_state left_colour "#000000"

section "Select an area, copy it and paste it elsewhere"
shot before-copy; source_shot=$SHOT
convert "$source_shot" -crop "110x55+$(sx 15)+$(sy 15)" +repage "PNG24:$E2E_DIR/copied-area.png"
tool selectArea "Select Area"
e2e_drag "$(sx 15)" "$(sy 15)" "$(sx 125)" "$(sy 70)"
e2e_expect_state menu.Copy enabled
e2e_menu EditMenu Copy
e2e_expect_state menu.Paste enabled
e2e_menu EditMenu Paste
e2e_expect_state panel8 "Paste"
xdotool mousemove --sync "$(sx 10)" "$(sy 10)" mousedown 1
xdotool mousemove --sync "$(sx 200)" "$(sy 200)"
xdotool mousemove --sync "$(sx 39)" "$(sy 279)" mouseup 1
e2e_expect_state panel8 ""
sleep 0.3
shot pasted; s=$SHOT
pasted_matches() {
  convert "$1" -crop "110x55+$(sx 40)+$(sy 280)" +repage "PNG24:$E2E_DIR/pasted-area.png"
  [ "$(pixel_difference "$E2E_DIR/copied-area.png" "$E2E_DIR/pasted-area.png")" = 0 ]
}
looks_again "$s" pasted_matches "$s" || same_pixels "$E2E_DIR/copied-area.png" "$E2E_DIR/pasted-area.png" "the pasted area"

section "Clone the ellipse's colour to the right-hand side"
tool cloneTool "Clone Tool"
e2e_move "$(sx 190)" "$(sy 120)"
xdotool keydown alt click 1 keyup alt
sleep 0.2
stroke 420 160 $(for x in $(seq 422 2 450); do echo "$x $((160 + (x - 420) / 2))"; done)
shot clone; s=$SHOT
expect_has "$s" 410,150,50,35 "$right" "the cloned stroke"

window_shot=$s
IFS=, read -r wx wy ww wh <<<"$(e2e_state window)"
convert "$window_shot" -crop "${ww}x${wh}+${wx}+${wy}" +repage "PNG24:$OUT/main-window.png"
[ -z "${INKPANEL_DOCS_SHOT:-}" ] || cp "$OUT/main-window.png" "$INKPANEL_DOCS_SHOT"

section "Every filter and effect from the menus"
# NAME|MENU PATH|TAKES AN UNDO SNAPSHOT|WHAT IT ASKS
operations=(
  "blur|SpecialEffectsMenu FiltersMenu BlurMenu Blur|1|"
  "blur-more|SpecialEffectsMenu FiltersMenu BlurMenu BlurMore|1|"
  "emboss|SpecialEffectsMenu FiltersMenu Emboss|1|"
  "sharpen|SpecialEffectsMenu FiltersMenu SharpenMenu Sharpen|1|"
  "sharpen-more|SpecialEffectsMenu FiltersMenu SharpenMenu SharpenMore|1|"
  "diffuse|SpecialEffectsMenu FiltersMenu DiffuseMenu Diffuse|1|"
  "diffuse-more|SpecialEffectsMenu FiltersMenu DiffuseMenu DiffuseMore|1|"
  "brightness|SpecialEffectsMenu FiltersMenu Brightness|0|Brightness=150"
  "aqua|SpecialEffectsMenu FiltersMenu Aqua|1|"
  "grey-scale|SpecialEffectsMenu FiltersMenu GreyScale|1|"
  "invert|SpecialEffectsMenu FiltersMenu Invert|1|"
  "black-and-white|SpecialEffectsMenu FiltersMenu BlackAndWhite|1|"
  "pixelate|SpecialEffectsMenu FiltersMenu Pixelate|1|Pixel Size=4"
  "circular|SpecialEffectsMenu FiltersMenu Circular|1|Pixel Size=4"
  "flip-horizontal|SpecialEffectsMenu EffectsMenu FlipMenu FlipHorizontal|1|"
  "flip-vertical|SpecialEffectsMenu EffectsMenu FlipMenu FlipVertical|1|"
  "rotate|SpecialEffectsMenu EffectsMenu Rotate|1|"
  "replace-colour|SpecialEffectsMenu EffectsMenu ReplaceColour|1|ColourReplacementWindow"
  "wave|SpecialEffectsMenu EffectsMenu Wave|1|"
  "replace-individual-colour|SpecialEffectsMenu EffectsMenu ReplaceIndividualColour|1|"
  "lighting|SpecialEffectsMenu EffectsMenu Lighting|1|Lighting"
  "hammered|SpecialEffectsMenu EffectsMenu Hammered|0|"
)
canvas_now filter-0 >/dev/null
n=0
snapshots=()  # the canvas before each command that took an undo snapshot
for entry in "${operations[@]}"; do
  IFS='|' read -r name path snap asks <<<"$entry"
  before="$E2E_DIR/filter-$n.png"
  n=$((n + 1))
  # shellcheck disable=SC2086
  e2e_menu $path
  case "$asks" in
    "") ;;
    ColourReplacementWindow)
      e2e_wait_for ColourReplacementWindow.doneButton
      IFS=, read -r fx fy rest <<<"$(e2e_state ColourReplacementWindow.channelScale0)"
      e2e_click $((fx - 40)) "$fy"
      e2e_click_control ColourReplacementWindow.doneButton
      e2e_expect_state ColourReplacementWindow ""  # closed
      ;;
    Lighting)
      e2e_expect_state panel8 "Lighting"
      e2e_click "$(sx 150)" "$(sy 150)"
      e2e_answer "Brightness" 80
      e2e_answer "Light Radius" 120
      ;;
    *) e2e_answer "${asks%%=*}" "${asks#*=}" ;;
  esac
  wait_canvas_change "$before" "filter-$n" "$name"
  [ "$snap" = 0 ] || snapshots+=("$before")
  cp "$E2E_DIR/filter-$n.png" "$(printf '%s/%02d-%s.png' "$OUT" $((step + n)) "$name")"
done
step=$((step + n))

section "Five undos, each back to the picture before one more command, and a redo"
count=${#snapshots[@]}
for k in 1 2 3 4 5; do
  # The first three from the menu, the last two with the shortcut.
  if [ "$k" -le 3 ]; then e2e_menu EditMenu Undo; else e2e_key ctrl+z; fi
  wait_canvas_equal "${snapshots[$((count - k))]}" "undo-$k" "undo $k"
done
step=$((step + 1))
cp "$E2E_DIR/undo-5.png" "$(printf '%s/%02d-undo-5.png' "$OUT" "$step")"
e2e_expect_state menu.Redo enabled
e2e_menu EditMenu Redo
wait_canvas_equal "$E2E_DIR/undo-4.png" redo "redo"
e2e_expect_state menu.Redo disabled
shot redo

# The day's picture is saved under a name typed without an extension (the
# dialog adds ".bmp"); the file holds what the screen shows.
strip="$E2E_DIR/pictures/strip.bmp"
mkdir -p "$E2E_DIR/pictures"
e2e_menu FileMenu Save
e2e_answer "Save Current Picture File" "${strip%.bmp}"
for i in $(seq 50); do [ -s "$strip" ] && break; sleep 0.1; done
[ -s "$strip" ] || e2e_fail "the day's picture was not saved"
IFS=, read -r vx vy vw vh <<<"$(e2e_state canvas_view)"
convert "$strip" -crop "${vw}x${vh}+0+0" +repage "PNG24:$E2E_DIR/strip-part.png"
same_pixels "$E2E_DIR/redo.png" "$E2E_DIR/strip-part.png" "the saved picture against the screen"

section "Open a JPEG, draw on it, save it as BMP"
jpeg="$E2E_DIR/pictures/harbour.jpg"
convert -size 300x200 xc:'#3060C0' -fill '#F0D020' -draw 'rectangle 20,20 139,99' \
  -fill '#20A040' -draw 'circle 220,130 260,130' -quality 95 "$jpeg"
e2e_menu FileMenu Open
e2e_answer "Open a Picture File" "$jpeg"
e2e_expect_state panel2 "harbour.jpg"
e2e_expect_state canvas_size "300,200"
e2e_expect_state panel4 "296,196"
canvas_origin
shot opened-jpeg; s=$SHOT
view_crop "$s" "$E2E_DIR/jpeg-on-screen.png" >/dev/null
diff=$(compare -metric AE -fuzz 4% "$jpeg" "$E2E_DIR/jpeg-on-screen.png" null: 2>&1 || true)
[ "$diff" = 0 ] || e2e_fail "the opened JPEG differs from the file in $diff pixels"

tool pencil Pencil
stroke 10 180 150 180 290 10
shot drawn-on-jpeg; s=$SHOT
expect_colour "$s" 12,180,130,1 "#000000" "the stroke on the JPEG"
view_crop "$s" "$E2E_DIR/before-save.png" >/dev/null

saved="$E2E_DIR/pictures/my day.bmp"
e2e_menu FileMenu Save
e2e_answer "Save Current Picture File" "$saved"
for i in $(seq 50); do [ -s "$saved" ] && break; sleep 0.1; done
[ -s "$saved" ] || e2e_fail "nothing was saved"
[[ "$(identify -format '%m %wx%h' "$saved")" =~ ^BMP3?\ 300x200$ ]] || e2e_fail "the saved file is $(identify -format '%m %wx%h' "$saved")"
same_pixels "$E2E_DIR/before-save.png" "$saved" "the saved file against the screen"
e2e_expect_state panel2 "my day.bmp"

# One more stroke, saved over the file with Ctrl+S after saying Yes to the question.
stroke 150 20 150 100
shot drawn-again; s=$SHOT
expect_colour "$s" 150,22,1,76 "#000000" "the second stroke"
view_crop "$s" "$E2E_DIR/before-save.png" >/dev/null
cp "$saved" "$E2E_DIR/first-save.bmp"
e2e_key ctrl+s
e2e_answer "Save Current Picture File" "$saved"
e2e_window_of "Are you Sure" >/dev/null
e2e_key Return
e2e_window_closes "Are you Sure"
for i in $(seq 50); do cmp -s "$saved" "$E2E_DIR/first-save.bmp" || break; sleep 0.1; done
same_pixels "$E2E_DIR/before-save.png" "$saved" "the file saved over against the screen"

# Open it once through the dialog, so it enters the recent-files list.
e2e_menu FileMenu Open
e2e_answer "Open a Picture File" "$saved"
e2e_expect_state panel2 "my day.bmp"
e2e_expect_state "menu.RecentFile0" "enabled"
conf="$XDG_CONFIG_HOME/Daubwell V2/Daubwell V2.conf"
grep -q "RecentFile1=$saved" "$conf" || e2e_fail "the recent-files list does not start with the saved picture"
grep -q "RecentFile2=$jpeg" "$conf" || e2e_fail "the recent-files list does not hold the JPEG second"

section "Restart and open it again from the recent-files list"
e2e_close_window
e2e_expect_exit 5
rm -f "$E2E_DIR/state"
e2e_start_app
e2e_wait_window
e2e_expect_state panel2 "Untitled.BMP"
e2e_menu FileMenu RecentFile0
e2e_expect_state panel2 "my day.bmp"
e2e_expect_state canvas_size "300,200"
canvas_origin
shot reopened; s=$SHOT
view_crop "$s" "$E2E_DIR/reopened.png" >/dev/null
same_pixels "$E2E_DIR/before-save.png" "$E2E_DIR/reopened.png" "the reopened picture against the screen before saving"

e2e_close_window
e2e_expect_exit 5
e2e_log "the day took $((SECONDS - start_seconds)) s"
e2e_pass
