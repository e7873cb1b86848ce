// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window hands every control event to one core handler through this:
// it traps errors, then shows the state the handler left.
#include <functional>

namespace ink {

using Forwarder = std::function<void(const std::function<void()>& handler)>;

}  // namespace ink
