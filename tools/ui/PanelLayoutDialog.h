// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small dialog of "Panel Layout...": rows, columns, gutter, margin and
// border width.
#include <optional>

#include "core/PanelLayout.h"

class QWidget;

namespace ink {

// Modal; the layout asked for, or nothing when cancelled.
std::optional<PanelLayout> RunPanelLayoutDialog(QWidget* parent, const PanelLayout& suggested);

}  // namespace ink
