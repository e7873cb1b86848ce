#pragma once
// The single letters that choose a tool from the keyboard, each doing what its
// toolbox button does.
#include <array>

namespace ink {

struct ToolKey {
  char letter;  // the key, without modifiers
  int button;   // the toolbox button Command1(button) it clicks
};

inline constexpr std::array<ToolKey, 15> ToolKeys = {{
    {'P', 4},   // Pencil
    {'B', 5},   // Brush
    {'U', 6},   // Smudge
    {'F', 7},   // Fill Region
    {'K', 8},   // Steal Colour, the colour picker
    {'L', 9},   // Draw Line
    {'E', 10},  // Draw Elipse
    {'R', 11},  // Draw Rectangle
    {'C', 12},  // Clone Tool
    {'T', 13},  // Insert Text
    {'Z', 14},  // Zoom Window
    {'G', 18},  // Polygon
    {'S', 19},  // Select Area
    {'A', 20},  // Spray Can (airbrush)
    {'D', 21},  // Stiple (dots)
}};

}  // namespace ink
