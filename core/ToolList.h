// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every canvas tool, listed once with the name status panel 8 shows for it:
// the Tool enumeration and ToolName (core/Tool.h) are made from this list, and
// the tools' descriptors (tools/Tools.h) are checked against it.
// "Elipse" and "Stiple" are deliberate spellings: the panel texts users know;
// do not correct them.
#define INK_TOOLS(X)                 \
  X(None, "")                        \
  X(Pencil, "Pencil")                \
  X(Brush, "Brush")                  \
  X(Smudge, "Smudge")                \
  X(FillRegion, "Fill Region")       \
  X(StealColour, "Steal Colour")     \
  X(DrawLine, "Draw Line")           \
  X(DrawEllipse, "Draw Elipse")      \
  X(DrawRectangle, "Draw Rectangle") \
  X(CloneTool, "Clone Tool")         \
  X(InsertText, "Insert Text")       \
  X(ViewZoom, "View Zoom")           \
  X(Polygon, "Polygon")              \
  X(SelectArea, "Select Area")       \
  X(SprayCan, "Spray Can")           \
  X(Stipple, "Stiple")               \
  X(Trace, "Trace")                  \
  X(Paste, "Paste")                  \
  X(Lighting, "Lighting")
