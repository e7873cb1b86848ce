// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A call the code should never make, such as running a command nobody
// registered. Development and test builds stop it with an exception naming
// the fault; a release build carries on as if the call had not been made.
#include <string>

namespace ink {

void ReportProgrammingError(const std::string& what);

}  // namespace ink
