// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single letters that choose a tool from the keyboard, each doing what its
// toolbox button does: read from the tools' descriptors (tools/Tools.h).
#include <array>

#include "tools/Tools.h"

namespace ink {

struct ToolKey {
  char letter = 0;                               // the key, without modifiers
  ToolboxButton button = ToolboxButton::Pencil;  // the toolbox button it clicks
};

namespace detail {
constexpr int ToolKeyCount() {
  int count = 0;
  for (const ToolDescriptor* tool : AllTools) count += tool->key != 0 && tool->button ? 1 : 0;
  return count;
}
}  // namespace detail

// In Tool order.
inline constexpr std::array<ToolKey, detail::ToolKeyCount()> ToolKeys = [] {
  std::array<ToolKey, detail::ToolKeyCount()> keys{};
  int n = 0;
  for (const ToolDescriptor* tool : AllTools)
    if (tool->key != 0 && tool->button) keys[n++] = {tool->key, tool->button->id};
  return keys;
}();

}  // namespace ink
