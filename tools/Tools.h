// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every canvas tool's descriptor, in Tool order, checked against the list of
// tools (core/ToolList.h) by the compiler. To add a tool: its line in
// core/ToolList.h, its file with its descriptor and steps, and its line here
// (tools/README.md).
#include <array>

#include "tools/Brush.h"
#include "tools/CloneTool.h"
#include "tools/FillRegion.h"
#include "tools/InsertTextTool.h"
#include "tools/LightingTool.h"
#include "tools/PasteTool.h"
#include "tools/Pencil.h"
#include "tools/SelectArea.h"
#include "tools/Shapes.h"
#include "tools/Smudge.h"
#include "tools/SprayCan.h"
#include "tools/StealColour.h"
#include "tools/Stipple.h"
#include "tools/TraceSheet.h"
#include "tools/Zoom.h"

namespace ink {

// No tool: presses on the canvas do nothing.
inline constexpr ToolDescriptor NoTool{.tool = Tool::None};

inline constexpr std::array<const ToolDescriptor*, ToolCount> AllTools{
    &NoTool,          &PencilTool,   &BrushTool,       &SmudgeTool,        &FillRegionTool,
    &StealColourTool, &DrawLineTool, &DrawEllipseTool, &DrawRectangleTool, &CloneTool,
    &InsertTextTool,  &ViewZoomTool, &PolygonTool,     &SelectAreaTool,    &SprayCanTool,
    &StippleTool,     &TraceTool,    &PasteTool,       &LightingTool,
};

constexpr bool AllToolsInToolOrder() {
  for (int i = 0; i < ToolCount; ++i)
    if (AllTools[i]->tool != static_cast<Tool>(i)) return false;
  return true;
}
static_assert(AllToolsInToolOrder(), "AllTools holds each tool once, in the order of core/ToolList.h");

constexpr const ToolDescriptor& DescriptorOf(Tool tool) { return *AllTools[static_cast<int>(tool)]; }

}  // namespace ink
