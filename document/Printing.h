// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing the canvas and choosing the printer.
namespace ink {

class Editor;

// Prints the canvas's current image, everything drawn on it included, at its
// own size from the page's top-left corner.
void PrintPicture(Editor& editor);  // "Print"
void PrinterSetup(Editor& editor);  // "Printer Setup"

}  // namespace ink
