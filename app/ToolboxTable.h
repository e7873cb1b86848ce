#pragma once
// The toolbox buttons Command1(0..35) and the brush tips Command2(0..11) as data.
#include <array>

namespace ink {

struct ToolButtonSpec {
  const char* tip;       // the button's tool tip
  const char* toolName;  // the tool it selects (status panel 8), or "" for a command or stamp
};

const std::array<ToolButtonSpec, 36>& ToolboxButtons();

// Buttons of the basic toolbox in their order on the panel; the advanced one holds 23..31.
inline constexpr std::array<int, 27> BasicToolboxOrder = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                          14, 15, 16, 17, 18, 19, 20, 21, 22, 32, 33, 34, 35};

}  // namespace ink
