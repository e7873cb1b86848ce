// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/Numbers.h"

#include <charconv>
#include <cctype>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ink {

// Turns doubles into whole numbers, and text into numbers and back. The rounding functions
// saturate at the ends of their range and give 0 for NaN; ToInt16 narrows what RoundHalfEven
// returns. The text functions share one scan: SkipBlanks finds where a number may start and
// NumericPrefix measures it from there, so both tests and LeadingNumber agree on what counts as a
// number.
long long RoundHalfEven(double v) {
  if (std::isnan(v)) return 0;
  constexpr double limit = 9.2e18;
  if (v >= limit) return std::numeric_limits<long long>::max();
  if (v <= -limit) return std::numeric_limits<long long>::min();
  // nearbyint honours the current rounding mode, which is to-nearest-even by default.
  return static_cast<long long>(std::nearbyint(v));
}

std::int16_t ToInt16(double v) {
  long long r = RoundHalfEven(v);
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<std::int16_t>(r);
}

long long RoundDown(double v) {
  if (std::isnan(v)) return 0;
  // Just below 2^63, about 9.223e18, because casting a double beyond the long long range is
  // undefined.
  constexpr double limit = 9.2e18;
  if (v >= limit) return std::numeric_limits<long long>::max();
  if (v <= -limit) return std::numeric_limits<long long>::min();
  // floor goes towards minus infinity: -0.5 gives -1, where a bare cast would give 0.
  return static_cast<long long>(std::floor(v));
}

namespace {
// Length of the numeric prefix after leading blanks: [+-]digits[.digits][(e|E)[+-]digits]
size_t NumericPrefix(std::string_view t, size_t start) {
  size_t i = start;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  // A digit on either side of the point is enough: "5." and ".5" count, "." and "-" do not.
  if (digits == 0) return 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) ++j, ++expDigits;
    // The exponent is taken only with digits, so "2em" ends after the 2.
    if (expDigits > 0) i = j;
  }
  return i - start;
}
size_t SkipBlanks(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  return i;
}
}  // namespace

bool HasLeadingNumber(std::string_view text) { return NumericPrefix(text, SkipBlanks(text)) > 0; }

bool HasTextAfterLeadingNumber(std::string_view text) {
  const size_t start = SkipBlanks(text), length = NumericPrefix(text, start);
  if (length == 0) return false;
  const std::string_view rest = text.substr(start + length);
  return SkipBlanks(rest) < rest.size();
}

double LeadingNumber(std::string_view text) {
  size_t start = SkipBlanks(text);
  size_t len = NumericPrefix(text, start);
  if (len == 0) return 0.0;
  std::string prefix(text.substr(start, len));
  // from_chars rejects a leading plus sign.
  if (prefix[0] == '+') prefix.erase(0, 1);
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(prefix.data(), prefix.data() + prefix.size(), v);
  // from_chars leaves v unchanged here, so the result is told from the text: "1e-400" gives 0,
  // "-1e400" gives -infinity.
  if (ec == std::errc::result_out_of_range) {
    bool negative = prefix[0] == '-';
    // Tiny magnitudes underflow to zero; huge ones become infinite.
    size_t e = prefix.find_first_of("eE");
    bool tiny = e != std::string::npos && prefix.find('-', e) != std::string::npos;
    if (tiny) return 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  (void)ptr;
  return v;
}

// Kept apart from the double overload: 0.1f widened to double would print as 0.10000000149011612.
std::string ShortestText(float v) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  return std::string(buf, ptr);
}

std::string ShortestText(double v) {
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  return std::string(buf, ptr);
}

}  // namespace ink
