// SPDX-License-Identifier: GPL-3.0-or-later
// Any text typed into an input box: the leading-number reader and the checks
// of the values the commands accept must never trap (an out-of-range
// conversion is undefined behaviour the sanitizer stops on), and must keep
// their rules whatever the text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "effects/Lighting.h"
#include "filters/FilterValues.h"
#include "surface/Numbers.h"

namespace {

void Require(bool condition, const char* what, const std::string& text) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s for \"%s\"\n", what, text.c_str());
    std::abort();
  }
}

bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double value = ink::LeadingNumber(text);
  Require(!std::isnan(value), "not a number", text);
  if (!ink::HasLeadingNumber(text)) Require(value == 0, "no leading number but not 0", text);
  // Blanks before and a letter after never change the number.
  Require(Same(ink::LeadingNumber(" \t" + text), value), "leading blanks changed it", text);
  Require(Same(ink::LeadingNumber(text + "x"), value), "a letter after changed it", text);
  if (!text.empty() && text[0] >= '0' && text[0] <= '9')
    Require(ink::LeadingNumber("-" + text) == -value, "a minus sign did not negate it", text);

  // The whole-number conversions saturate instead of overflowing.
  const long long whole = ink::RoundHalfEven(value);
  if (std::isfinite(value) && std::fabs(value) < 1e15)
    Require(std::fabs(static_cast<double>(whole) - value) <= 0.5, "rounded too far", text);
  const int small = ink::ToInt16(value);
  Require(small >= -32768 && small <= 32767, "16-bit value out of range", text);
  (void)ink::RoundDown(value);

  if (auto factor = ink::BrightnessFactor(text)) Require(*factor >= 0 && *factor <= 2, "brightness factor", text);
  if (auto block = ink::BlockSizeFromAnswer(text)) Require(*block >= 1 && *block <= 10, "block size", text);
  if (auto level = ink::AcceptedLightingLevel(value)) Require(*level >= 0 && *level <= 100, "lighting level", text);
  if (auto radius = ink::AcceptedLightingRadius(value))
    Require(*radius >= 1 && *radius <= 32767, "lighting radius", text);
  return 0;
}
