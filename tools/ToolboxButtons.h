// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 36 toolbox buttons, described once: what each does, its tool tip and
// the tool it selects (a tool's button is read from its descriptor,
// tools/ToolDescriptor.h). The core runs a click from this table; the window
// builds its buttons (and their accessible names) from it and paints each
// button's picture by the button's identity.
#include <span>
#include <string_view>

#include "core/Tool.h"

namespace ink {

class Editor;

enum class ToolboxButton {
  NewPicture,
  OpenPicture,
  SavePicture,
  PrintPicture,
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
  ZoomWindow,
  SelectColour,
  Undo,
  Redo,
  Polygon,
  SelectArea,
  SprayCan,
  Stipple,
  Trace,
  SpeechBalloonSmall,
  SpeechBalloonMedium,
  SpeechBalloonLarge,
  ThoughtBalloonSmall,
  ThoughtBalloonMedium,
  ThoughtBalloonLarge,
  ComicBorder1,
  ComicBorder2,
  ComicBorder3,
  Cut,
  Copy,
  Paste,
  Capture,
};
inline constexpr int ToolboxButtonCount = 36;

// What a click does to an armed stamp.
enum class StampEffect { Keep, Disarm, Arm };

struct ToolboxButtonEntry {
  ToolboxButton button;
  std::string_view objectName;  // the window's name for the button ("pencil")
  std::string_view tip;         // its tool tip and accessible name
  // The tool a click selects; Tool::None with `clearsTool` false leaves the selection alone.
  Tool tool = Tool::None;
  bool clearsTool = false;
  StampEffect stamp = StampEffect::Disarm;
  int stampIndex = 0;  // for Arm: the stamp picture 0..8
  int stampSize = 0;   // for Arm: the square a stamp covers, in canvas pixels
  void (*action)(Editor&) = nullptr;
  bool keepsPolygonSidesUnclamped = false;  // the click ends before the polygon's side count is clamped
  constexpr bool checkable() const { return tool != Tool::None; }
  constexpr bool isStamp() const { return stamp == StampEffect::Arm; }
};

// Every button, in ToolboxButton order.
std::span<const ToolboxButtonEntry> ToolboxButtons();
const ToolboxButtonEntry& ButtonEntry(ToolboxButton button);

}  // namespace ink
