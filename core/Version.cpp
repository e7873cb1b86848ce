// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Version.h"

// The build defines these for this file only, so a new version rebuilds one file.
#ifndef INKPANEL_VERSION
#error "INKPANEL_VERSION is set by the build"
#endif

namespace ink {

std::string ProgramVersion() { return INKPANEL_VERSION; }

std::string VersionLine() { return "Inkpanel " + ProgramVersion(); }

std::string AboutVersionText() {
  return "Version " + std::to_string(INKPANEL_VERSION_MAJOR) + "." + std::to_string(INKPANEL_VERSION_MINOR);
}

}  // namespace ink
