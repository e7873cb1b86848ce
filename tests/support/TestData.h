// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test pictures kept in the repository under tests/data, found through
// INKPANEL_SOURCE_DIR (which CTest sets to the source tree).
#include <cstdlib>
#include <string>

namespace ink {

// The BMP suite (tests/data/bmpsuite): g/ good, q/ questionable, b/ bad
// pictures. Empty when INKPANEL_SOURCE_DIR is not set.
inline std::string BmpSuiteFolder() {
  const char* source = std::getenv("INKPANEL_SOURCE_DIR");
  return source ? std::string(source) + "/tests/data/bmpsuite" : std::string();
}

}  // namespace ink
