// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single letters that choose a tool from the keyboard, each doing what its
// toolbox button does.
#include <array>

#include "tools/ToolboxButtons.h"

namespace ink {

struct ToolKey {
  char letter;           // the key, without modifiers
  ToolboxButton button;  // the toolbox button it clicks
};

inline constexpr std::array<ToolKey, 15> ToolKeys = {{
    {'P', ToolboxButton::Pencil},
    {'B', ToolboxButton::Brush},
    {'U', ToolboxButton::Smudge},
    {'F', ToolboxButton::FillRegion},
    {'K', ToolboxButton::StealColour},  // the colour picker
    {'L', ToolboxButton::DrawLine},
    {'E', ToolboxButton::DrawEllipse},
    {'R', ToolboxButton::DrawRectangle},
    {'C', ToolboxButton::CloneTool},
    {'T', ToolboxButton::InsertText},
    {'Z', ToolboxButton::ZoomWindow},
    {'G', ToolboxButton::Polygon},
    {'S', ToolboxButton::SelectArea},
    {'A', ToolboxButton::SprayCan},  // airbrush
    {'D', ToolboxButton::Stipple},   // dots
}};

}  // namespace ink
