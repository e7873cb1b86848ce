// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Round half to even without a library call: adding and removing 1.5 * 2^52
// leaves the nearest whole number in the default rounding mode. Exact for
// |v| < 2^51; the hot loops only round values far smaller.
namespace ink {

inline double RoundEvenSmall(double v) {
  constexpr double shifter = 6755399441055744.0;  // 1.5 * 2^52
  return (v + shifter) - shifter;                 // not folded: IEEE arithmetic keeps the rounding
}

}  // namespace ink
