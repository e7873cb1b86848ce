// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message box for a trapped run-time error: the title is the program's
// name and " Error", the text the error's description, " (", its number, ")".
#include <exception>
#include <string>

namespace ink {

class Platform;

struct TrappedError {
  std::string description;
  int number = 0;
};

TrappedError DescribeError(const std::exception& error);
std::string ErrorBoxText(const TrappedError& error);
inline constexpr const char* ErrorBoxTitle = "Inkpanel Error";
void ShowTrappedError(Platform& platform, const std::exception& error);

}  // namespace ink
