// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's version, set once: the build's project version (CMakeLists.txt).
#include <string>

namespace ink {

// "1.1.0".
std::string ProgramVersion();
// What `inkpanel --version` and `inkpanel-filter --version` print: "Inkpanel 1.1.0".
std::string VersionLine();
// The About window's version label: "Version " major "." minor.
std::string AboutVersionText();

}  // namespace ink
