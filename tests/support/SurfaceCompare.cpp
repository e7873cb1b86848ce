// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/SurfaceCompare.h"

#include <cstdio>
#include <cstring>
#include <sstream>

namespace ink {

namespace {
// Compares surfaces pixel by pixel for tests, and builds or measures small ones. SameSurface
// returns a gtest result whose message lists differing pixels through Hex. SurfaceFromArt draws an
// expected picture from text, while CountColour and BoundsOf scan a whole surface for one exact
// colour.
std::string Hex(ColourValue c) {
  char buf[16];
  // Red is the low byte of a colour, so the digits read blue, green, red: pure red prints as
  // 0000FF.
  std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(c) & 0xFFFFFFu);
  return buf;
}
}  // namespace

::testing::AssertionResult SameSurface(const Surface& expected, const Surface& actual, int maxReported) {
  // Sizes must match first, since the loop below reads both surfaces with the expected one's
  // bounds.
  if (expected.width() != actual.width() || expected.height() != actual.height())
    return ::testing::AssertionFailure() << "size differs: expected " << expected.width() << "x" << expected.height()
                                         << ", got " << actual.width() << "x" << actual.height();
  std::ostringstream out;
  int differences = 0;
  for (int y = 0; y < expected.height(); ++y)
    for (int x = 0; x < expected.width(); ++x) {
      ColourValue e = expected.pixel(x, y), a = actual.pixel(x, y);
      if (e == a) continue;
      if (differences < maxReported)
        out << " (" << x << "," << y << ") expected " << Hex(e) << " got " << Hex(a) << ";";
      // Counts past maxReported too, so the message gives the full total though it lists only the
      // first few.
      ++differences;
    }
  if (differences == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differences << " pixels differ:" << out.str();
}

Surface SurfaceFromArt(std::initializer_list<const char*> rows) {
  int h = static_cast<int>(rows.size());
  // The first row sets the width, so every later row must be at least as long; no rows give a 0 x
  // 0 surface.
  int w = h ? static_cast<int>(std::strlen(*rows.begin())) : 0;
  Surface s(w, h);
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; x < w; ++x) {
      switch (row[x]) {
        case '#': s.setPixel(x, y, Black); break;
        case 'r': s.setPixel(x, y, Rgb(255, 0, 0)); break;
        case 'g': s.setPixel(x, y, Rgb(0, 255, 0)); break;
        case 'b': s.setPixel(x, y, Rgb(0, 0, 255)); break;
        default: s.setPixel(x, y, White); break;
      }
    }
    ++y;
  }
  return s;
}

int CountColour(const Surface& s, ColourValue colour) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.pixel(x, y) == colour;
  return n;
}

Rect BoundsOf(const Surface& s, ColourValue colour) {
  // With no matching pixel the default Rect is returned unchanged.
  Rect r;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) == colour) r = r.united({x, y, 1, 1});
  return r;
}

}  // namespace ink
