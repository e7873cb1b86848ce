// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Preferences" dialog: the undo depth and the six switches, each with the
// line that explains it. It only shows and returns the choices.
#include <optional>

#include "core/Preferences.h"

class QWidget;

namespace ink {

// Modal; the choices made, or nothing when cancelled.
std::optional<Preferences> RunPreferencesDialog(QWidget* parent, const Preferences& current);

}  // namespace ink
