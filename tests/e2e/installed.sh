#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing: cmake --install puts the programs in bin/, the decoder module
# in a private folder under lib/, the data files in share/inkpanel, the
# desktop entry, metainfo, icons, manual pages, copyright and changelog in
# their places under the prefix. Started from an unrelated folder, the
# installed program finds its pointer pictures and help page from its own
# place and shows its window with the toolbox, under the desktop entry's id.
. "$(dirname "$0")/harness.sh"

build=$(cd "$(dirname "$INKPANEL_EXE")" && pwd)
prefix=$(realpath "$E2E_DIR")/prefix
cmake --install "$build" --prefix "$prefix" >"$E2E_DIR/install.log" 2>&1 ||
  e2e_fail "cmake --install failed: $(tail -5 "$E2E_DIR/install.log")"

id=org.inkpanel.Inkpanel
module=$(cd "$prefix" && find lib* -path '*/inkpanel/inkpanel-decoders.so' | head -1)
[ -n "$module" ] || e2e_fail "the decoder module is not installed under lib/"
for file in bin/inkpanel bin/inkpanel-filter "$module" \
  share/inkpanel/GRAPHICS/Pencil.ico share/inkpanel/GRAPHICS/Pipet.ico share/inkpanel/GRAPHICS/Spray.ico \
  share/inkpanel/GRAPHICS/Flood.ico "share/inkpanel/HELP/Stripforge Help Index.htm" \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/48x48/apps/$id.png \
  share/icons/hicolor/256x256/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg \
  share/man/man1/inkpanel.1.gz share/man/man1/inkpanel-filter.1.gz \
  share/doc/inkpanel/copyright share/doc/inkpanel/changelog.gz; do
  [ -f "$prefix/$file" ] && [ ! -L "$prefix/$file" ] || e2e_fail "not installed as a file: $file"
done
stray=$(cd "$prefix" && find . -name .gitkeep)
[ -z "$stray" ] || e2e_fail "installed: $stray"
desktop=$prefix/share/applications/$id.desktop
grep -qxF "Exec=\"$prefix/bin/inkpanel\" %f" "$desktop" || e2e_fail "the desktop entry runs: $(grep ^Exec= "$desktop")"
grep -qx "Icon=$id" "$desktop" || e2e_fail "the desktop entry names no icon $id"
desktop-file-validate "$desktop" || e2e_fail "the desktop entry does not validate"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$E2E_DIR/metainfo.txt" 2>&1 ||
  e2e_fail "the metainfo does not validate: $(cat "$E2E_DIR/metainfo.txt")"
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/256x256/apps/$id.png")" = 256x256 ] ||
  e2e_fail "the 256 pixel icon has the wrong size"
grep -q "<path" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || e2e_fail "the scalable icon has no drawing"

elsewhere=$E2E_DIR/elsewhere
mkdir -p "$elsewhere"
cd "$elsewhere"
"$prefix/bin/inkpanel-filter" --help >"$E2E_DIR/filter-help.txt" 2>&1 || e2e_fail "the installed batch tool does not run"
# From bin/, the tool finds its decoder module for a PNG file.
"$prefix/bin/inkpanel-filter" "$prefix/share/icons/hicolor/48x48/apps/$id.png" icon.bmp invert \
  >"$E2E_DIR/filter-png.txt" 2>&1 || e2e_fail "the installed batch tool cannot read a PNG: $(cat "$E2E_DIR/filter-png.txt")"
[ "$(identify -format '%wx%h' icon.bmp)" = 48x48 ] || e2e_fail "the batch tool wrote no 48 x 48 picture"

INKPANEL_EXE=$prefix/bin/inkpanel
e2e_start
e2e_expect_state data_folder "$prefix/share/inkpanel"
e2e_expect_state pointer_pictures 4
e2e_expect_state help_page 1
e2e_expect_state panel2 "Untitled.BMP"
# On X11 a desktop matches the window to its menu entry and icon by the
# window's class, which the entry names (under Wayland, by the app id).
class=$(grep '^StartupWMClass=' "$desktop" | cut -d= -f2)
xprop -id "$E2E_WINDOW" WM_CLASS | grep -qF ", \"$class\"" ||
  e2e_fail "the window's class is not the desktop entry's $class: $(xprop -id "$E2E_WINDOW" WM_CLASS)"
# The toolbox shows its pictures: a tool button is more than a flat face.
IFS=, read -r x y shown pressed <<<"$(e2e_state "button.pencil")"
[ "$shown" = 1 ] || e2e_fail "the pencil button is not shown"
shot=$(e2e_screenshot installed.png)
colours=$(e2e_region_colours "$shot" "$((x - 8)),$((y - 8)),16,16" | wc -l)
[ "$colours" -gt 2 ] || e2e_fail "the pencil button shows no picture ($colours colours)"
e2e_close_window
e2e_expect_exit 5
e2e_pass
