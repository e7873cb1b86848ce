// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rotation about the canvas's centre: offsets from the centre turned
// through a single-precision angle, the radius rounded before the angle is
// applied. Every pixel is exact to that rule.
#include <vector>

#include "filters/ProgressSink.h"
#include "surface/Surface.h"

namespace ink {

// The Rotate command's angle: 30 degrees to twelve digits. It is not pi/6,
// which would move some pixels.
inline constexpr double RotateAngle = 0.5235987755983333;

struct RotationOffset {
  int sx, sy;
  bool operator==(const RotationOffset&) const = default;
};

// The source offset for destination offset (px, py), computed the slow, plain
// way: a = the arc tangent of py/px in single precision (pi/2 when px is 0),
// r = the rounded distance, then r*cos(a+theta) and r*sin(a+theta) rounded.
RotationOffset ExactRotationOffset(int px, int py, double theta);

// The same offsets, fast: table-based angles, with the plain computation
// wherever a rounding lies close to a half, so every offset is the exact one.
class RotationOffsetTable {
 public:
  // n: the largest py usually asked for (larger ones cost a division each).
  RotationOffsetTable(double theta, int n);
  // Offsets for py = from..to (0 <= from) of one px into sx[py - from] and
  // sy[py - from]. allowVector false keeps to the portable code (the vector
  // code runs where the processor has it).
  void offsets(int px, int from, int to, int* sx, int* sy, bool allowVector = true);

 private:
  double theta_;
  int n_;
  std::vector<double> atan_[6];  // atan(k/1024 + h) as a polynomial in h, coefficient by coefficient
  int firstAngle_ = 0;           // the cos/sin tables hold the angles j/1024 from j = firstAngle_
  std::vector<double> cos_, sin_, inverse_;
  std::vector<double> atanRows_, cosSin_;  // the same tables laid out for the vector code's loads
  std::vector<unsigned char> near_;        // offsets the fast code leaves to the plain computation
};

// turned becomes canvas's size in light grey and receives the turned picture:
// the destination pixel at offset (dx, dy) from the centre takes the source
// pixel at that offset turned by +theta (y down), so the picture turns
// counter-clockwise on screen. Offsets beyond n = max(W/2, H/2) - 1 keep the
// grey. Progress once per px. (The turned picture's earlier content never
// shows: the grey goes only where no pair writes, every other pixel is
// written.) The work follows the picture's area, and the offsets of the
// largest canvas turned so far are kept for the next rotation.
void RotatePicture(const Surface& canvas, Surface& turned, double theta, Progress& progress);
// The offsets RotatePicture keeps for later rotations are let go: the next
// one works them out afresh (for benchmarks of a first rotation).
void ForgetKeptRotationOffsets();

// The picture RotatePicture makes, pixel for pixel, a few rows at a time with no
// second canvas: for writing it to a file as it is computed. Rows are named
// by their offset dy from the centre row, height / 2.
class TurnedRows {
 public:
  TurnedRows(const Surface& canvas, double theta);
  int centreRow() const { return cy_; }
  // Rows beyond this offset either way are light grey throughout.
  int reach() const { return n_; }
  const std::vector<StoredPixel>& middleRow() const { return middle_; }
  // Rows dy = a..b (1 <= a <= b) into below and dy = -b..-a into above, each
  // b - a + 1 rows of the picture's width, top to bottom; rows outside the
  // picture come out as if it went on. Safe from several threads, each with
  // its own table: RotationOffsetTable(theta, reach()).
  void rowsAround(RotationOffsetTable& table, int a, int b, StoredPixel* below, StoredPixel* above) const;

 private:
  const StoredPixel* src_;
  int w_, h_, cx_, cy_, n_;
  double theta_;
  std::vector<StoredPixel> middle_, centreColumn_;  // the axes' pixels
};

}  // namespace ink
