// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Tool.h"

#include <ostream>

namespace ink {

// Puts double quotes around the panel name, so None prints "".
std::ostream& operator<<(std::ostream& out, Tool tool) { return out << '"' << ToolName(tool) << '"'; }

}  // namespace ink
