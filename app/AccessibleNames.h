// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says for the main window's controls that show a
// picture rather than a text.
#include <QString>

#include "surface/Colour.h"

namespace ink {

class MainWindow;

// "Black", "Red", ... for the basic colours, otherwise its three channels
// ("Red 12, green 200, blue 7").
QString ColourName(ColourValue colour);

// Names the canvas "Canvas", and each picture button and picture after its
// tool tip (following the tip when it changes).
void NameControlsForScreenReaders(MainWindow& form);

}  // namespace ink
