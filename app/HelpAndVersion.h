// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// `inkpanel --help` and `inkpanel --version`: answered on standard output
// without a display and without a window.
#include <iosfwd>
#include <string>
#include <vector>

namespace ink {

// Whether an argument is one of the program's own options (-h, --help, -v, --version).
bool IsHelpOrVersionOption(const std::string& argument);

// Prints the usage text (for a help option) or the version line (otherwise)
// to `out` and returns the exit status, 0. `program` is the name the program
// was started by.
int AnswerHelpOrVersion(char* program, const std::vector<std::string>& options, std::ostream& out);

}  // namespace ink
