#include "filters/FilterValues.h"

#include "surface/Numbers.h"

namespace ink {

std::optional<float> BrightnessFactor(const std::optional<std::string>& answer) {
  double v = LeadingNumber(answer.value_or(""));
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
