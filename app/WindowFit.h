// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's details that make it read whole at its design size:
// status panels sized to their widest texts, the toolbox switch's label as
// wide as its longer caption, the corner between the scroll bars in the
// window's colour, and names for screen readers.
namespace ink {

class MainWindow;

// designWidth: the window's inner width at its design size, in pixels.
void FitMainWindow(MainWindow& form, int designWidth);

}  // namespace ink
