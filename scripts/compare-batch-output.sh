#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs two builds of the batch tool over the same pictures and operations and
# reports every output that differs by a single byte, for checking that a
# change of the code left every result as it was:
#
#   scripts/compare-batch-output.sh OLD_INKPANEL_FILTER NEW_INKPANEL_FILTER [PICTURE...]
#
# Without pictures it uses the BMP suite's good pictures (tests/data/bmpsuite/g,
# or $INKPANEL_BMPSUITE/g), the fuzzing seeds that are
# not bombs, and some made here with ImageMagick: a gradient with noise as
# BMP, JPEG and PNG, and larger ones the tool decodes whole (a GIF, and a
# tall interlaced PNG), which it works in several runs of bands. Every
# operation runs alone on every picture, and one
# chain of several runs on each; outputs are BMP files. Exit status 1 when
# anything differs, in the output or in the exit status of a run.
set -euo pipefail
old=$(realpath "$1") new=$(realpath "$2")
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pictures=("$@")
if [ ${#pictures[@]} -eq 0 ]; then
  suite=${INKPANEL_BMPSUITE:-$root/tests/data/bmpsuite}
  pictures+=("$suite"/g/*.bmp)
  for seed in "$root"/fuzz/seeds/picture_file/*; do
    case $(basename "$seed") in bomb-*) ;; *) pictures+=("$seed") ;; esac
  done
  convert -size 301x203 gradient:'#1E4A8C-#F0C020' -seed 7 -attenuate 0.4 +noise Uniform "$work/made.bmp"
  convert "$work/made.bmp" -quality 85 "$work/made.jpg"
  convert "$work/made.bmp" "$work/made.png"
  convert -size 1500x1400 gradient:'#20A040-#E03070' -seed 3 -attenuate 0.4 +noise Uniform "$work/large.gif"
  convert -size 300x16000 gradient:'#F0E0D0-#102030' -seed 5 -attenuate 0.4 +noise Uniform -depth 8 \
    -interlace PNG "$work/tall.png"
  pictures+=("$work/made.bmp" "$work/made.jpg" "$work/made.png" "$work/large.gif" "$work/tall.png")
fi

operations=(blur blur-more emboss sharpen sharpen-more diffuse diffuse-more brightness=0 brightness=140 aqua
  grey-scale invert black-and-white pixelate=1 pixelate=4 circular=3 flip-horizontal flip-vertical rotate
  replace-colour=50,100,180 wave replace-individual-colour lighting=20,15,60,40 hammered)
runs=()
for op in "${operations[@]}"; do runs+=("$op"); done
runs+=("grey-scale sharpen pixelate=4" "rotate rotate wave" "invert emboss brightness=120")

differing=0 compared=0
for picture in "${pictures[@]}"; do
  for run in "${runs[@]}"; do
    read -ra ops <<<"$run"
    set +e
    "$old" --left-colour '#102030' --right-colour '#C0D0E0' "$picture" "$work/old.bmp" "${ops[@]}" >"$work/old.log" 2>&1
    old_status=$?
    "$new" --left-colour '#102030' --right-colour '#C0D0E0' "$picture" "$work/new.bmp" "${ops[@]}" >"$work/new.log" 2>&1
    new_status=$?
    set -e
    compared=$((compared + 1))
    if [ "$old_status" != "$new_status" ]; then
      echo "differs: $(basename "$picture") $run: exit status $old_status before, $new_status now"
      differing=$((differing + 1))
    elif [ "$old_status" = 0 ] && ! cmp -s "$work/old.bmp" "$work/new.bmp"; then
      echo "differs: $(basename "$picture") $run: output bytes"
      differing=$((differing + 1))
    fi
    rm -f "$work/old.bmp" "$work/new.bmp"
  done
done
echo "$compared runs over ${#pictures[@]} pictures compared; $differing differ"
[ "$differing" = 0 ]
