// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one-shot "Lighting" tool: the "Lighting" menu item arms it, the next left
// press on the canvas runs it.
#include <optional>

#include "filters/ProgressSink.h"
#include "surface/Surface.h"

namespace ink {

class Editor;

// Asks "Enter Brightness Level (0-100)" and "Enter Radius " and brightens the
// disc round (x, y) (canvas pixels). The canvas's press branch for the tool
// takes the undo snapshot before calling it and puts the tool down after.
void LightingEffect(Editor& editor, float x, float y);

// What the typed answers allow; nullopt when the effect must not change anything.
// The level must lie within 0..100; the radius (rounded half to even) within 1..32767.
std::optional<double> AcceptedLightingLevel(double level);
std::optional<int> AcceptedLightingRadius(double radius);

// Brightens the disc of the given radius round (x, y): factor 1 + level/100 at
// the centre falling to 1 at the rim, every ring sampled at 629 angles.
// Progress runs from 0 to 100, once per ring.
void LightDisc(Surface& canvas, float x, float y, double level, int radius, Progress& progress);

}  // namespace ink
