#!/usr/bin/env bash
# Installing: cmake --install puts the program, the batch tool, their data
# files, the desktop entry and the icons under a prefix. Started through the
# link in <prefix>/bin from an unrelated folder, the installed program finds
# its pointer pictures and help page beside its executable and shows its
# window with the toolbox.
. "$(dirname "$0")/harness.sh"

build=$(cd "$(dirname "$INKPANEL_EXE")" && pwd)
prefix=$(realpath "$E2E_DIR")/prefix
cmake --install "$build" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(tail -5 "$E2E_DIR/install.log")"

for file in bin/inkpanel bin/inkpanel-filter lib/inkpanel/inkpanel lib/inkpanel/inkpanel-filter \
  lib/inkpanel/inkpanel-decoders.so \
  lib/inkpanel/GRAPHICS/Pencil.ico lib/inkpanel/GRAPHICS/Pipet.ico lib/inkpanel/GRAPHICS/Spray.ico \
  lib/inkpanel/GRAPHICS/Flood.ico "lib/inkpanel/HELP/Stripforge Help Index.htm" \
  share/applications/inkpanel.desktop share/icons/hicolor/48x48/apps/inkpanel.png \
  share/icons/hicolor/256x256/apps/inkpanel.png; do
  [ -e "$prefix/$file" ] || e2e_fail "not installed: $file"
done
for program in inkpanel inkpanel-filter; do
  [ "$(readlink "$prefix/bin/$program")" = "../lib/inkpanel/$program" ] || e2e_fail "bin/$program is not a link into lib/inkpanel"
done
desktop=$prefix/share/applications/inkpanel.desktop
grep -qxF "Exec=\"$prefix/bin/inkpanel\" %f" "$desktop" || e2e_fail "the desktop entry runs: $(grep ^Exec= "$desktop")"
grep -qx "Icon=inkpanel" "$desktop" || e2e_fail "the desktop entry names no icon"
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/256x256/apps/inkpanel.png")" = 256x256 ] ||
  e2e_fail "the 256 pixel icon has the wrong size"

elsewhere=$E2E_DIR/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere"
"$prefix/bin/inkpanel-filter" --help >"$E2E_DIR/filter-help.txt" 2>&1 || e2e_fail "the installed batch tool does not run"
# Through the link in bin, the tool finds its decoder module for a PNG file.
"$prefix/bin/inkpanel-filter" "$prefix/share/icons/hicolor/48x48/apps/inkpanel.png" icon.bmp invert \
  >"$E2E_DIR/filter-png.txt" 2>&1 || e2e_fail "the installed batch tool cannot read a PNG: $(cat "$E2E_DIR/filter-png.txt")"
[ "$(identify -format '%wx%h' icon.bmp)" = 48x48 ] || e2e_fail "the batch tool wrote no 48 x 48 picture"

INKPANEL_EXE=$prefix/bin/inkpanel
e2e_start
e2e_expect_state program_folder "$prefix/lib/inkpanel"
e2e_expect_state pointer_pictures 4
e2e_expect_state help_page 1
e2e_expect_state panel2 "Untitled.BMP"
# The toolbox shows its pictures: a tool button is more than a flat face.
IFS=, read -r x y shown <<<"$(e2e_state "button.pencil")"
[ "$shown" = 1 ] || e2e_fail "the pencil button is not shown"
shot=$(e2e_screenshot installed.png)
colours=$(e2e_region_colours "$shot" "$((x - 8)),$((y - 8)),16,16" | wc -l)
[ "$colours" -gt 2 ] || e2e_fail "the pencil button shows no picture ($colours colours)"
e2e_close_window
e2e_expect_exit 5
e2e_pass
