// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The comic stamps' artwork: speech balloons (an oval with a pointed tail),
// thought balloons (an oval with two small circles) and three panel borders.
// Each design is described once, in picture pixels, so the stamp pictures and
// the toolbox buttons that show them are drawn from the same shapes.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "surface/Surface.h"

namespace ink {

inline constexpr int StampCount = 9;

enum class StampKind { Speech, Thought, PlainFrame, DoubleFrame, RoughFrame };

struct StampOval {
  double cx = 0, cy = 0;  // centre pixel
  double a = 0, b = 0;    // semi-axes across and down
};

using StampPoint = std::pair<double, double>;

struct StampDesign {
  StampKind kind;
  int width, height;  // the picture's size
  int line;           // stroke width in pixels
  StampOval oval;     // the balloon's body
  // Speech: the tail, a triangle whose first two corners lie inside the oval
  // and whose third is the point. Thought: unused.
  std::array<StampPoint, 3> tail;
  // Thought: the two small circles trailing from the oval, larger first.
  std::array<StampOval, 2> bubbles;
  // Frames: the inclusive rectangles of their lines (outer edge), and the
  // line width of each.
  std::vector<std::pair<std::array<int, 4>, int>> boxes;
};

// Stamp k (0..8): 0..2 speech balloons, 3..5 thought balloons, 6..8 the plain,
// double and rough panel borders.
const StampDesign& StampDesignOf(int k);

// The rough frame's hand-drawn strokes: polylines in picture pixels.
const std::vector<std::vector<StampPoint>>& RoughFrameStrokes();

// The picture of stamp k: black line art on white, at its own size. Drawn
// once on first use; copies share its pixels.
const Surface& StampPicture(int k);

// The pixels of stamp k's picture that belong to the drawing, row by row (1
// for such a pixel): for a balloon its outline and everything it encloses,
// for a border only its lines. Found once on first use.
const std::vector<std::uint8_t>& StampShape(int k);

}  // namespace ink
