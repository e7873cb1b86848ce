// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Effects" menu's commands (effects/Operations.cpp lists them), and the
// work behind the colour replacement's Done and behind a Lighting press, which
// the batch tool runs with values instead of a dialog and input boxes.
#include <optional>
#include <string_view>

#include "effects/ReplaceColours.h"

namespace ink {

class Editor;

// Flips, rotation and wave take an undo snapshot and rework the canvas;
// Hammered takes none; Lighting selects a canvas tool; Replace Colour opens its window.
void FlipHorizontalCommand(Editor& editor);
void FlipVerticalCommand(Editor& editor);
void RotateCommand(Editor& editor);
void ReplaceColourCommand(Editor& editor);
void WaveCommand(Editor& editor);
void LightingCommand(Editor& editor);
void HammeredCommand(Editor& editor);

// Done's work: nothing (and no undo snapshot) when all three markers lie
// within 99..101; otherwise a snapshot and the colours replaced.
void ApplyColourLevels(Editor& editor, const ColourLevels& levels);

// Lights the disc round (x, y) for a typed level and radius; nothing when
// either is not accepted. No snapshot: the caller has taken it.
void LightCanvas(Editor& editor, float x, float y, double level, double radius);

// The batch tool's values: "X,Y,LEVEL,RADIUS" and "R,G,B" (marker positions
// 0 to 200). nullopt when the text is not that many numbers, or when the menu
// would change nothing for them (a level outside 0..100, a radius outside
// 1..32767, markers outside 0..200).
struct LightingValues {
  float x, y;
  double level, radius;
};
std::optional<LightingValues> ParseLightingValues(std::string_view text);
std::optional<ColourLevels> ParseColourLevels(std::string_view text);

}  // namespace ink
