#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in a release build tree and checks it as a
# distribution would take it:
#   scripts/check-package.sh [BUILD_DIR]     (default build-package)
# lintian finds no error; the desktop entry and the AppStream metainfo
# validate; the package holds the programs, their data, the copyright file,
# the changelog, the manual pages, the metainfo, the desktop entry and the
# icons, and no .gitkeep; unpacked into a temporary folder (removed again),
# the programs answer --version, the batch tool finds its decoder module and
# the window program its data files from the installed layout.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}
id=org.inkpanel.Inkpanel

# The flags of ./run's release build, so the compiler cache serves both.
INKPANEL_BUILD_TARGETS= scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DINKPANEL_TESTS=OFF -DINKPANEL_BENCH=OFF
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
rm -f "$dir"/inkpanel_*.deb
(cd "$dir" && cpack -G DEB >cpack.log 2>&1) || { cat "$dir/cpack.log"; exit 1; }
deb=$(echo "$dir"/inkpanel_"$version"_"$(dpkg --print-architecture)".deb)
[ -f "$deb" ] || { echo "check-package: cpack made no $deb" >&2; exit 1; }
echo "Made $deb"

work=$(mktemp -d "${TMPDIR:-/tmp}/inkpanel-package.XXXXXX")
app=
cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; wait "$app" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
status=0
fail() { echo "check-package: $*" >&2; status=1; }

echo "== lintian"
# (Its scratch files go to the work folder: it leaves some behind.)
TMPDIR=$work lintian --fail-on error "$deb" || fail "lintian reports errors"

dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}\.//' >"$work/files"
for file in /usr/bin/inkpanel /usr/bin/inkpanel-filter "/usr/share/inkpanel/HELP/Stripforge Help Index.htm" \
  /usr/share/inkpanel/GRAPHICS/Pencil.ico /usr/share/doc/inkpanel/copyright /usr/share/doc/inkpanel/changelog.gz \
  /usr/share/man/man1/inkpanel.1.gz /usr/share/man/man1/inkpanel-filter.1.gz \
  /usr/share/metainfo/$id.metainfo.xml /usr/share/applications/$id.desktop \
  /usr/share/icons/hicolor/scalable/apps/$id.svg /usr/share/icons/hicolor/48x48/apps/$id.png \
  /usr/share/icons/hicolor/256x256/apps/$id.png; do
  grep -qxF "$file" "$work/files" || fail "the package holds no $file"
done
grep -q '/inkpanel/inkpanel-decoders.so$' "$work/files" || fail "the package holds no decoder module"
if grep -q '\.gitkeep' "$work/files"; then fail "the package holds .gitkeep files"; fi

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo does not validate"

# No display: --version must not need one.
for program in inkpanel inkpanel-filter; do
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$root/usr/bin/$program" --version 2>&1) || true
  [ "$said" = "Inkpanel $version" ] || fail "the unpacked $program --version says: $said"
done
"$root/usr/bin/inkpanel-filter" "$root/usr/share/icons/hicolor/48x48/apps/$id.png" "$work/icon.bmp" invert ||
  fail "the unpacked batch tool cannot read a PNG file (its decoder module)"

# The window program, unpacked, finds its pointer pictures and help page
# (its report of them, on Qt's offscreen platform).
mkdir -m 700 "$work/runtime"
INKPANEL_STATE_FILE=$work/state INKPANEL_SPLASH_MS=0 QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime \
  XDG_CONFIG_HOME=$work/config "$root/usr/bin/inkpanel" >"$work/app.log" 2>&1 &
app=$!
for _ in $(seq 200); do
  grep -q '^help_page=' "$work/state" 2>/dev/null && break
  sleep 0.1
done
report() { sed -n "s/^$1=//p" "$work/state" 2>/dev/null; }
[ "$(report data_folder)" = "$root/usr/share/inkpanel" ] || fail "the unpacked program's data folder is \"$(report data_folder)\""
[ "$(report pointer_pictures)" = 4 ] || fail "the unpacked program found $(report pointer_pictures) of 4 pointer pictures"
[ "$(report help_page)" = 1 ] || fail "the unpacked program found no help page: $(cat "$work/app.log")"

[ $status -eq 0 ] && echo "The package checks out: $deb"
exit $status
