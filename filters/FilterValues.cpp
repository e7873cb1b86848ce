// SPDX-License-Identifier: GPL-3.0-or-later
#include "filters/FilterValues.h"

#include "surface/Numbers.h"

namespace ink {

std::optional<float> BrightnessFactor(const std::optional<std::string>& answer) {
  // Brightness takes no undo snapshot, so reading Cancel or a slip of the
  // keyboard as 0 would blacken the picture past recovery.
  if (!answer || !HasLeadingNumber(*answer)) return std::nullopt;
  double v = LeadingNumber(*answer);
  if (v > 200 || v < 0) return std::nullopt;
  return static_cast<float>(v / 100);
}

std::optional<int> BlockSizeFromAnswer(const std::optional<std::string>& answer) {
  if (!answer || answer->empty()) return std::nullopt;
  long long n = RoundHalfEven(LeadingNumber(*answer));
  if (n < 1 || n > 10) return std::nullopt;
  return static_cast<int>(n);
}

}  // namespace ink
