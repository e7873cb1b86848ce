// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The values the filters ask for, read from the input box's answer as the
// menu commands read them (the batch tool checks its values with the same).
#include <optional>
#include <string>

namespace ink {

// "Brightness": the factor v / 100 in single precision, or nullopt when v lies
// outside 0..200, for Cancel, and for an answer that starts with no number.
std::optional<float> BrightnessFactor(const std::optional<std::string>& answer);

// "Pixelate" and "Circular": the block size 1..10 (halves to even), or nullopt
// for Cancel, an empty answer or any other number.
std::optional<int> BlockSizeFromAnswer(const std::optional<std::string>& answer);

}  // namespace ink
