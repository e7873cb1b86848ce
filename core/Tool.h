// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas tool the next press on the canvas uses. Status panel 8 shows its
// name; nothing decides what a press does from that text.
#include <array>
#include <iosfwd>
#include <string_view>

#include "core/ToolList.h"

namespace ink {

enum class Tool {
#define INK_TOOL_ENUMERATOR(name, panelName) name,
  INK_TOOLS(INK_TOOL_ENUMERATOR)
#undef INK_TOOL_ENUMERATOR
};
inline constexpr int ToolCount = 0
#define INK_TOOL_COUNT(name, panelName) +1
    INK_TOOLS(INK_TOOL_COUNT)
#undef INK_TOOL_COUNT
    ;

// The name status panel 8 shows for the tool ("" for none).
constexpr std::string_view ToolName(Tool tool) {
  constexpr std::array<std::string_view, ToolCount> names{
#define INK_TOOL_NAME(name, panelName) panelName,
      INK_TOOLS(INK_TOOL_NAME)
#undef INK_TOOL_NAME
  };
  return names[static_cast<int>(tool)];
}

// Test failures and messages print the name.
std::ostream& operator<<(std::ostream& out, Tool tool);

}  // namespace ink
