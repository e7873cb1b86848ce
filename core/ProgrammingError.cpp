// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProgrammingError.h"

#include <stdexcept>

namespace ink {

// Throws std::logic_error carrying the caller's text when INKPANEL_STRICT is defined, and
// otherwise simply returns.
void ReportProgrammingError([[maybe_unused]] const std::string& what) {
#ifdef INKPANEL_STRICT
  throw std::logic_error("programming error: " + what);
#endif
}

}  // namespace ink
