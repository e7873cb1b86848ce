#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Printing on a machine without a printer: "Printer Setup" sets up the page
# and writes nothing; Print offers a PDF file instead, and every Print names
# its file in a dialog (never writing ~/print.pdf behind the person's back)
# and asks before replacing an existing file; the PDF holds the picture's
# pixels exactly, at the page's printable area.
. "$(dirname "$0")/harness.sh"

export HOME="$E2E_DIR/home"
mkdir -p "$HOME"
pdf="$E2E_DIR/strip.pdf"

e2e_start
# Line art with every colour of the chart's first row, drawn with the pencil.
e2e_click_control "button.pencil"
IFS=, read -r cx cy rest <<<"$(e2e_state canvas)"
IFS=, read -r px py pw ph <<<"$(e2e_state palette)"
for i in 0 1 2 3 4 5 6 7; do
  e2e_click $((px + i * pw / 8 + 3)) $((py + 3))
  e2e_drag $((cx + 20 + i * 30)) $((cy + 20)) $((cx + 40 + i * 30)) $((cy + 200))
done

print_to() {  # print_to FILE: Print, naming FILE in its dialog
  e2e_menu FileMenu Print
  e2e_answer "Print to a PDF File" "$1"
}

e2e_menu FileMenu PrinterMenu PrinterSetup
e2e_window_of "Printer Setup" >/dev/null
e2e_key Return
e2e_window_closes "Printer Setup"
[ -z "$(find "$E2E_DIR" "$HOME" -name '*.pdf')" ] || e2e_fail "Printer Setup wrote a file"

# The first print asks whether to print to a PDF file.
e2e_menu FileMenu Print
e2e_window_of "Print" >/dev/null
e2e_key Return
e2e_answer "Print to a PDF File" "$pdf"
for i in $(seq 50); do [ -s "$pdf" ] && break; sleep 0.1; done
[ -s "$pdf" ] || e2e_fail "nothing was printed to $pdf"
[ ! -e "$HOME/print.pdf" ] || e2e_fail "the print went to ~/print.pdf as well"

# The same file again: the question comes first, and No leaves the file as it was.
cp "$pdf" "$E2E_DIR/first.pdf"
print_to "$pdf"
e2e_window_of "Are you Sure" >/dev/null
e2e_key Escape
e2e_window_closes "Are you Sure"
cmp -s "$pdf" "$E2E_DIR/first.pdf" || e2e_fail "No replaced the file all the same"
print_to "$pdf"
e2e_window_of "Are you Sure" >/dev/null
e2e_key Return
e2e_window_closes "Are you Sure"
for i in $(seq 50); do cmp -s "$pdf" "$E2E_DIR/first.pdf" || break; sleep 0.1; done
cmp -s "$pdf" "$E2E_DIR/first.pdf" && e2e_fail "Yes did not replace the file"
[ ! -e "$HOME/print.pdf" ] || e2e_fail "a print went to ~/print.pdf"

# One picture in the file, stored without loss, pixel for pixel what the canvas shows.
pdfimages -list "$pdf" >"$E2E_DIR/images.txt"
[ "$(tail -n +3 "$E2E_DIR/images.txt" | wc -l)" = 1 ] || e2e_fail "not one picture in the PDF: $(cat "$E2E_DIR/images.txt")"
encoding=$(tail -n 1 "$E2E_DIR/images.txt" | awk '{print $9}')
[ "$encoding" = image ] || e2e_fail "the picture is stored as $encoding"
pdfimages -png "$pdf" "$E2E_DIR/stored"
[ "$(identify -format '%wx%h' "$E2E_DIR/stored-000.png")" = "525x404" ] || e2e_fail "the stored picture is not the canvas's size"
IFS=, read -r vx vy vw vh <<<"$(e2e_state canvas_view)"
import -window root -crop "${vw}x${vh}+${vx}+${vy}" +repage "PNG24:$E2E_DIR/screen.png"
convert "$E2E_DIR/stored-000.png" -crop "${vw}x${vh}+$((vx - cx))+$((vy - cy))" +repage "PNG24:$E2E_DIR/stored-view.png"
diff=$(compare -metric AE "$E2E_DIR/screen.png" "$E2E_DIR/stored-view.png" null: 2>&1 || true)
[ "$diff" = 0 ] || e2e_fail "the printed picture differs from the screen in $diff pixels"
# At its own size (96 dots an inch) from the printable area's corner.
pdftoppm -r 96 -png -singlefile "$pdf" "$E2E_DIR/page"
trim=$(convert "$E2E_DIR/page.png" -fuzz 2% -trim -format '%w %h %X %Y' info:)
e2e_log "the page's inked area: $trim"
read -r w h x y <<<"$trim"
[ "$w" -le 525 ] && [ "$h" -le 404 ] && [ "${x#+}" -lt 100 ] && [ "${y#+}" -lt 100 ] ||
  e2e_fail "the picture is not at its own size at the page's corner: $trim"
e2e_close_discarding
e2e_expect_exit 5
e2e_pass
