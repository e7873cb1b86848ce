// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Printing.h"

#include "core/Editor.h"

namespace ink {

// The picture last assigned to the canvas lacks what the tools and filters drew
// since; the person expects to print what they see.
void PrintPicture(Editor& editor) { editor.platform.printPicture(editor.canvas.image()); }

void PrinterSetup(Editor& editor) { editor.platform.printerSetup(); }

}  // namespace ink
