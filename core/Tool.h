// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas tool the next press on the canvas uses. Status panel 8 shows its
// name, looked up from one table (core/Tool.cpp); nothing decides what a press
// does from that text.
#include <iosfwd>
#include <string_view>

namespace ink {

enum class Tool {
  None,
  Pencil,
  Brush,
  Smudge,
  FillRegion,
  StealColour,
  DrawLine,
  DrawEllipse,
  DrawRectangle,
  CloneTool,
  InsertText,
  ViewZoom,
  Polygon,
  SelectArea,
  SprayCan,
  Stipple,
  Trace,
  Paste,
  Lighting,
};

// The name status panel 8 shows for the tool ("" for none).
std::string_view ToolName(Tool tool);

// Test failures and messages print the name.
std::ostream& operator<<(std::ostream& out, Tool tool);

}  // namespace ink
