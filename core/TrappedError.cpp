// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/TrappedError.h"

#include <filesystem>
#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>

#include "core/Platform.h"

namespace ink {

// Turns a caught exception into the description and number shown in an error box. DescribeError
// tries one type after another and the first match decides, ErrorBoxText joins the pair into one
// line, and ShowTrappedError hands that line to the platform.
TrappedError DescribeError(const std::exception& error) {
  // The numbers and descriptions users know from run-time errors of this kind.
  if (dynamic_cast<const std::bad_alloc*>(&error)) return {"Out of memory", 7};
  if (dynamic_cast<const std::out_of_range*>(&error)) return {"Subscript out of range", 9};
  if (dynamic_cast<const std::overflow_error*>(&error) || dynamic_cast<const std::range_error*>(&error))
    return {"Overflow", 6};
  // Both types derive from std::system_error, so they are tested before it; otherwise a file
  // failure would show the system's own message and code instead of 75.
  if (dynamic_cast<const std::filesystem::filesystem_error*>(&error) ||
      dynamic_cast<const std::ios_base::failure*>(&error))
    return {"Path/File access error", 75};
  if (auto* system = dynamic_cast<const std::system_error*>(&error))
    return {system->code().message(), system->code().value()};
  if (dynamic_cast<const std::invalid_argument*>(&error) || dynamic_cast<const std::domain_error*>(&error) ||
      dynamic_cast<const std::length_error*>(&error))
    return {"Invalid procedure call or argument", 5};
  // Unmatched types, such as a plain std::runtime_error, keep their own text under number 51.
  std::string what = error.what();
  return {what.empty() ? "Internal error" : what, 51};
}

std::string ErrorBoxText(const TrappedError& error) {
  return error.description + " (" + std::to_string(error.number) + ")";
}

void ShowTrappedError(Platform& platform, const std::exception& error) {
  platform.messageBox(ErrorBoxText(DescribeError(error)), ErrorBoxTitle, MessageButtons::Ok, MessageIcon::Error);
}

}  // namespace ink
