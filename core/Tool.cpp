// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Tool.h"

#include <ostream>

namespace ink {

std::string_view ToolName(Tool tool) {
  switch (tool) {
    case Tool::None: return "";
    case Tool::Pencil: return "Pencil";
    case Tool::Brush: return "Brush";
    case Tool::Smudge: return "Smudge";
    case Tool::FillRegion: return "Fill Region";
    case Tool::StealColour: return "Steal Colour";
    case Tool::DrawLine: return "Draw Line";
    case Tool::DrawEllipse: return "Draw Elipse";  // deliberate spelling: the panel text users know; do not correct
    case Tool::DrawRectangle: return "Draw Rectangle";
    case Tool::CloneTool: return "Clone Tool";
    case Tool::InsertText: return "Insert Text";
    case Tool::ViewZoom: return "View Zoom";
    case Tool::Polygon: return "Polygon";
    case Tool::SelectArea: return "Select Area";
    case Tool::SprayCan: return "Spray Can";
    case Tool::Stipple: return "Stiple";  // deliberate spelling, as above
    case Tool::Trace: return "Trace";
    case Tool::Paste: return "Paste";
    case Tool::Lighting: return "Lighting";
  }
  return "";
}

std::ostream& operator<<(std::ostream& out, Tool tool) { return out << '"' << ToolName(tool) << '"'; }

}  // namespace ink
