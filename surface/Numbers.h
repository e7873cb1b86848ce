// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number conventions every subsystem shares.
#include <cstdint>
#include <string>
#include <string_view>

namespace ink {

// Whole-number conversion: nearest, halves to even (2.5 -> 2, 3.5 -> 4).
long long RoundHalfEven(double v);
// The whole pixel nearest to v, halves to even.
inline int RoundToPixel(double v) { return static_cast<int>(RoundHalfEven(v)); }
// The same, saturated to the 16-bit range the program's integers use.
std::int16_t ToInt16(double v);
// Rounded down, saturated like RoundHalfEven.
long long RoundDown(double v);

// The leading decimal number of typed text: "12abc" -> 12, "abc" and "" -> 0,
// " 7.5" -> 7.5, "-3" -> -3, "1e3" -> 1000. Overflowing text gives +-infinity.
double LeadingNumber(std::string_view text);
// True when the text starts (after blanks) with something LeadingNumber reads.
bool HasLeadingNumber(std::string_view text);
// True when more than blanks follows the leading number: "50abc", "3x",
// "0x10"; false for a number alone and for text that starts with none.
bool HasTextAfterLeadingNumber(std::string_view text);

// The shortest decimal text of a single-precision value: 120 -> "120",
// 12.5 -> "12.5", -0.25 -> "-0.25".
std::string ShortestText(float v);
std::string ShortestText(double v);

// Pixels, twips and centimetres: 15 twips per pixel, 567 twips per centimetre.
inline constexpr double TwipsPerPixel = 15.0;
inline constexpr double TwipsPerCentimetre = 567.0;
constexpr double PixelsToCentimetres(double px) { return px * TwipsPerPixel / TwipsPerCentimetre; }
// The whole pixels of a length in twips, cut towards zero, and the twips of whole pixels.
constexpr int TwipsToPixels(double twips) { return static_cast<int>(twips / TwipsPerPixel); }
constexpr int PixelsToTwips(int pixels) { return static_cast<int>(pixels * TwipsPerPixel); }

}  // namespace ink
