// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Panel Layout...": the borders of a page of comic panels drawn onto the
// picture in the left colour, fitted to its size, as one undo step.
#include <optional>
#include <vector>

#include "core/PanelLayout.h"
#include "surface/Rect.h"

namespace ink {

class Commands;

class Editor;

inline constexpr int MaxPanelRowsOrColumns = 20;

// The outer edges of the panels, row by row, on a picture of the given size:
// equal panels inside the margin with the gutter between them, the pixels a
// division leaves over going to the later panels. Nothing when the layout is
// out of range or a panel would be no wider or higher than its two borders.
std::optional<std::vector<Rect>> PanelRects(const PanelLayout& layout, int width, int height);

// Draws each panel's frame, `border` pixels wide inside its edges, in `colour`.
void DrawPanelBorders(Editor& editor, const PanelLayout& layout);

// The command: asks for the layout (starting from the last one), then draws it.
void PanelLayoutCommand(Editor& editor);

// The File menu's Panel Layout command.
void RegisterPanelLayoutCommands(Commands& commands);

}  // namespace ink
