// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The batch tool:
//   inkpanel-filter [--left-colour #RRGGBB] [--right-colour #RRGGBB] [--] INPUT OUTPUT OPERATION...
// It loads INPUT as the canvas at exactly the picture's size, with the
// drawing state of a fresh start, runs each operation through the same menu
// command a person would choose, and writes OUTPUT in the format its name
// asks for: JPEG for .jpg and .jpeg, PNG for .png, a 24-bit BMP otherwise.
#include <iosfwd>
#include <string>
#include <vector>

namespace ink {

inline constexpr int BatchOk = 0;
inline constexpr int BatchError = 2;  // usage, unknown operation, unreadable input, unwritable output

// args without the program's name. `terminal`: standard error is a terminal,
// so a progress bar is shown there for operations that take over a second.
int RunBatchTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool terminal);

}  // namespace ink
