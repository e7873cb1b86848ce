// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 3D angle box's rules: digits only, and an angle above a full turn is
// brought down by whole turns, one write of the box at a time.
#include <optional>
#include <string>

namespace ink {

inline constexpr const char* AngleNotANumberMessage = "The angle text box should only contain numbers";

// True when the text holds nothing but the digits 0-9 (an empty box passes).
bool IsAngleText(const std::string& text);

// The text the box holds after taking whole turns off an angle above 360, or
// nothing when the angle is 360 or less. One turn at a time up to 720; beyond
// that the surplus turns go in one step, so a long number neither loops for
// ages nor nests a redraw per turn.
std::optional<std::string> AngleLessTurns(const std::string& text);

}  // namespace ink
