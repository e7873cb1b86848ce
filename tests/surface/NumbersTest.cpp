// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "surface/Colour.h"
#include "surface/Numbers.h"

namespace ink {
namespace {

// Checks number and colour conversions against known results: rounding to 64 and 16 bits, reading
// a number off the front of typed text, writing a float back as short text, and packing colours.
// Input outside a type's range is expected to stop at the nearest limit instead of wrapping round.
// The tests share no state, so they can run in any order.
TEST(Numbers, RoundsHalvesToEven) {
  struct Case {
    double in;
    long long out;
  };
  // A tie goes to the even neighbour, so 2.5 falls to 2 while 3.5 rises to 4; 1e300 stops at the
  // largest long long.
  for (auto c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49, 0}, {0.51, 1}, {-0.5, 0}, {1e300, 9223372036854775807LL}})
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  EXPECT_EQ(ToInt16(40000.0), 32767);
  EXPECT_EQ(ToInt16(-40000.0), -32768);
  EXPECT_EQ(RoundDown(-0.5), -1);
  // Typed text such as "1e400" reads as infinity; converting it must saturate, not overflow.
  EXPECT_EQ(RoundDown(LeadingNumber("1e400")), 9223372036854775807LL);
  // The lowest long long is written as a subtraction because 9223372036854775808 does not fit the
  // type as a literal.
  EXPECT_EQ(RoundDown(-HUGE_VAL), -9223372036854775807LL - 1);
  EXPECT_EQ(RoundHalfEven(LeadingNumber("-1e400")), -9223372036854775807LL - 1);
}

TEST(Numbers, ReadsTheLeadingNumberOfTypedText) {
  struct Case {
    const char* text;
    double value;
    bool has;
  };
  // "1e" reads as 1 because no digits follow the e.
  for (auto c : {Case{"12abc", 12, true},
                 {"abc", 0, false},
                 {"", 0, false},
                 {" 7.5", 7.5, true},
                 {"-3", -3, true},
                 {"+4", 4, true},
                 {"1e3", 1000, true},
                 {"1e", 1, true},
                 {".5", 0.5, true},
                 {"-", 0, false},
                 {"10.5x", 10.5, true}}) {
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
    EXPECT_EQ(HasLeadingNumber(c.text), c.has) << c.text;
  }
  EXPECT_TRUE(std::isinf(LeadingNumber("99999999999999999999e999")));
  EXPECT_EQ(LeadingNumber("1e-999"), 0.0);
}

TEST(Numbers, WritesTheShortestText) {
  EXPECT_EQ(ShortestText(120.0f), "120");
  EXPECT_EQ(ShortestText(12.5f), "12.5");
  EXPECT_EQ(ShortestText(-0.25f), "-0.25");
  EXPECT_EQ(ShortestText(0.1f), "0.1");
}

TEST(Colour, ComposesWithClampingAndSplits) {
  // 300 clamps to 0xFF, -5 to 0, and red sits in the low byte.
  EXPECT_EQ(Rgb(300, -5, 128), 0x8000FF);
  ColourValue c = 0x00804020;
  EXPECT_EQ(RedOf(c), 0x20);
  EXPECT_EQ(GreenOf(c), 0x40);
  EXPECT_EQ(BlueOf(c), 0x80);
  EXPECT_EQ(FromStored(ToStored(c)), c);
  EXPECT_EQ(ToStored(c), 0xFF804020u);
}

}  // namespace
}  // namespace ink
