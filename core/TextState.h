// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// State of the insert-text dialog that the core owns.
#include <optional>
#include <string>

namespace ink {

// What the insert-text window showed when it last changed: with "Remember
// the lettering settings" the next opening starts from it.
struct LetteringChoices {
  std::string font;
  std::string size;
  bool bold = false, italic = false, underline = false, strikethrough = false;
  bool outlined = false, threeD = false, raised = false;
  int depth = 1;
  std::string angle = "45";
};

struct TextState {
  std::optional<LetteringChoices> lastChoices;
};

}  // namespace ink
