// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/StampPictures.h"

#include <algorithm>
#include <cmath>

#include "surface/Raster.h"

namespace ink {

namespace {

constexpr int Margin = 2;  // white kept round a balloon, so neighbouring stamps do not touch

// A speech balloon: the oval fills the upper part; the tail leaves its lower
// left and ends in a point near the bottom edge.
StampDesign Speech(int w, int h, int line) {
  StampDesign d{StampKind::Speech, w, h, line, {}, {}, {}, {}};
  const double ovalHeight = std::round(h * 0.70);
  d.oval.a = (w - 1) / 2.0 - Margin;
  d.oval.b = (ovalHeight - 1) / 2.0 - Margin;
  d.oval.cx = (w - 1) / 2.0;
  d.oval.cy = Margin + d.oval.b;
  const StampOval& o = d.oval;
  // The two base corners lie well inside the oval, so the tail opens into it.
  d.tail = {StampPoint{o.cx - 0.42 * o.a, o.cy + 0.55 * o.b}, StampPoint{o.cx - 0.10 * o.a, o.cy + 0.70 * o.b},
            StampPoint{o.cx - 0.62 * o.a, h - 1 - Margin}};
  return d;
}

// A thought balloon: the oval, then a larger and a smaller circle trailing
// down to the left.
StampDesign Thought(int w, int h, int line) {
  StampDesign d{StampKind::Thought, w, h, line, {}, {}, {}, {}};
  const double ovalHeight = std::round(h * 0.66);
  const double half = line / 2.0;  // outlines are centred on the shape
  d.oval.a = (w - 1) / 2.0 - Margin - half;
  d.oval.b = (ovalHeight - 1) / 2.0 - Margin - half;
  d.oval.cx = (w - 1) / 2.0;
  d.oval.cy = Margin + half + d.oval.b;
  const StampOval& o = d.oval;
  const double below = h - 1 - Margin - half - (o.cy + o.b);  // room under the oval
  const double r1 = below * 0.26, r2 = below * 0.16;
  d.bubbles[0] = {o.cx - 0.36 * o.a, o.cy + o.b + below * 0.12 + r1, r1, r1};
  d.bubbles[1] = {o.cx - 0.56 * o.a, h - 1 - Margin - half - r2, r2, r2};
  return d;
}

StampDesign Frame(StampKind kind) {
  StampDesign d{kind, 550, 550, 4, {}, {}, {}, {}};
  if (kind == StampKind::PlainFrame) d.boxes = {{{10, 10, 539, 539}, 5}};
  if (kind == StampKind::DoubleFrame) d.boxes = {{{8, 8, 541, 541}, 4}, {{17, 17, 532, 532}, 2}};
  return d;
}

// The pixels whose centres lie inside the triangle, row by row.
void FillTriangle(Surface& s, const std::array<StampPoint, 3>& t, ColourValue colour) {
  double top = std::min({t[0].second, t[1].second, t[2].second});
  double bottom = std::max({t[0].second, t[1].second, t[2].second});
  for (int y = static_cast<int>(std::ceil(top)); y <= static_cast<int>(std::floor(bottom)); ++y) {
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < 3; ++i) {
      auto [x1, y1] = t[i];
      auto [x2, y2] = t[(i + 1) % 3];
      if ((y < std::min(y1, y2)) || (y > std::max(y1, y2)) || y1 == y2) continue;
      double x = x1 + (y - y1) * (x2 - x1) / (y2 - y1);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    int first = static_cast<int>(std::ceil(lo)), last = static_cast<int>(std::floor(hi));
    if (first <= last) raster::FillSpan(s, y, first, last, {colour, 0});
  }
}

// The triangle whose edges lie `by` pixels inside the given one's: a scaling
// about the centre of its inscribed circle.
std::array<StampPoint, 3> Inset(const std::array<StampPoint, 3>& t, double by) {
  auto length = [](StampPoint p, StampPoint q) { return std::hypot(p.first - q.first, p.second - q.second); };
  const double la = length(t[1], t[2]), lb = length(t[2], t[0]), lc = length(t[0], t[1]);
  const double perimeter = la + lb + lc;
  const double ix = (la * t[0].first + lb * t[1].first + lc * t[2].first) / perimeter;
  const double iy = (la * t[0].second + lb * t[1].second + lc * t[2].second) / perimeter;
  const double area = std::fabs((t[1].first - t[0].first) * (t[2].second - t[0].second) -
                                (t[2].first - t[0].first) * (t[1].second - t[0].second)) /
                      2;
  const double inradius = 2 * area / perimeter;
  const double k = std::max(0.0, (inradius - by) / inradius);
  std::array<StampPoint, 3> out;
  for (int i = 0; i < 3; ++i) out[i] = {ix + (t[i].first - ix) * k, iy + (t[i].second - iy) * k};
  return out;
}

raster::Ellipse EllipseOf(const StampOval& o) { return {o.cx, o.cy, o.a, o.b}; }

Surface Draw(const StampDesign& d) {
  Surface s(d.width, d.height, White);
  switch (d.kind) {
    case StampKind::Speech: {
      // The balloon and its tail as one shape in black, then the same shape
      // `line` pixels smaller in white: one outline round both.
      const raster::Ellipse outer = EllipseOf(d.oval);
      raster::FillEllipse(s, outer, {Black, 0});
      FillTriangle(s, d.tail, Black);
      raster::FillEllipse(s, {outer.cx, outer.cy, outer.a - d.line, outer.b - d.line}, {White, 0});
      FillTriangle(s, Inset(d.tail, d.line), White);
      break;
    }
    case StampKind::Thought:
      raster::EllipseOutline(s, EllipseOf(d.oval), d.line, Black);
      for (const StampOval& bubble : d.bubbles) raster::EllipseOutline(s, EllipseOf(bubble), d.line, Black);
      break;
    case StampKind::PlainFrame:
    case StampKind::DoubleFrame:
      for (const auto& [box, width] : d.boxes) {
        raster::FillBox(s, box[0], box[1], box[2], box[3], {Black, 0});
        raster::FillBox(s, box[0] + width, box[1] + width, box[2] - width, box[3] - width, {White, 0});
      }
      break;
    case StampKind::RoughFrame:
      for (const auto& stroke : RoughFrameStrokes())
        for (std::size_t i = 1; i < stroke.size(); ++i)
          raster::LineOfWidth(s, std::round(stroke[i - 1].first), std::round(stroke[i - 1].second),
                              std::round(stroke[i].first), std::round(stroke[i].second), d.line, Black);
      break;
  }
  return s;
}

}  // namespace

const StampDesign& StampDesignOf(int k) {
  static const std::array<StampDesign, StampCount> designs{
      Speech(193, 142, 2),          Speech(292, 175, 3),           Speech(428, 276, 3),
      Thought(193, 142, 2),         Thought(296, 174, 3),          Thought(430, 277, 3),
      Frame(StampKind::PlainFrame), Frame(StampKind::DoubleFrame), Frame(StampKind::RoughFrame)};
  return designs[static_cast<std::size_t>(std::clamp(k, 0, StampCount - 1))];
}

const std::vector<std::vector<StampPoint>>& RoughFrameStrokes() {
  static const std::vector<std::vector<StampPoint>> strokes = [] {
    // A fixed sequence of its own: the artwork must not draw on the program's
    // one random generator, and must look the same in every run.
    unsigned state = 20240611u;
    auto wobble = [&state](double amount) {
      state = state * 1664525u + 1013904223u;
      return ((state >> 8) / double(1u << 24) - 0.5) * 2 * amount;
    };
    const double lo = 12, hi = 537, overshoot = 7;
    // Each side is drawn as one stroke a little past both corners, as a pen would.
    const StampPoint corners[4] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    std::vector<std::vector<StampPoint>> out;
    for (int side = 0; side < 4; ++side) {
      StampPoint from = corners[side], to = corners[(side + 1) % 4];
      double dx = (to.first - from.first) / (hi - lo), dy = (to.second - from.second) / (hi - lo);
      std::vector<StampPoint> stroke;
      const int steps = 18;
      double drift = 0;
      for (int i = 0; i <= steps; ++i) {
        double along = -overshoot + (hi - lo + 2 * overshoot) * i / steps;
        drift = std::clamp(drift + wobble(1.6), -3.0, 3.0);
        // Across the side: the normal (-dy, dx) points into the panel for this winding.
        stroke.push_back({from.first + dx * along - dy * drift, from.second + dy * along + dx * drift});
      }
      out.push_back(std::move(stroke));
    }
    return out;
  }();
  return strokes;
}

namespace {

// A balloon's pixels: all but the white reached from the picture's edge.
std::vector<std::uint8_t> EnclosedShape(const Surface& s) {
  const int w = s.width(), h = s.height();
  std::vector<std::uint8_t> shape(static_cast<std::size_t>(w) * h, 1);
  std::vector<std::pair<int, int>> todo;
  auto reach = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    std::uint8_t& cell = shape[static_cast<std::size_t>(y) * w + x];
    if (cell == 0 || s.pixel(x, y) != White) return;
    cell = 0;
    todo.emplace_back(x, y);
  };
  for (int x = 0; x < w; ++x) reach(x, 0), reach(x, h - 1);
  for (int y = 0; y < h; ++y) reach(0, y), reach(w - 1, y);
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    reach(x + 1, y), reach(x - 1, y), reach(x, y + 1), reach(x, y - 1);
  }
  return shape;
}

// A border's pixels: its lines alone, so the panel inside shows through.
std::vector<std::uint8_t> LineShape(const Surface& s) {
  std::vector<std::uint8_t> shape(static_cast<std::size_t>(s.width()) * s.height());
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) shape[static_cast<std::size_t>(y) * s.width() + x] = s.pixel(x, y) != White;
  return shape;
}

}  // namespace

const std::vector<std::uint8_t>& StampShape(int k) {
  static const std::array<std::vector<std::uint8_t>, StampCount> shapes = [] {
    std::array<std::vector<std::uint8_t>, StampCount> out;
    for (int i = 0; i < StampCount; ++i) {
      const bool balloon = StampDesignOf(i).kind == StampKind::Speech || StampDesignOf(i).kind == StampKind::Thought;
      out[static_cast<std::size_t>(i)] = balloon ? EnclosedShape(StampPicture(i)) : LineShape(StampPicture(i));
    }
    return out;
  }();
  return shapes[static_cast<std::size_t>(std::clamp(k, 0, StampCount - 1))];
}

const Surface& StampPicture(int k) {
  static const std::array<Surface, StampCount> pictures = [] {
    std::array<Surface, StampCount> out;
    for (int i = 0; i < StampCount; ++i) out[static_cast<std::size_t>(i)] = Draw(StampDesignOf(i));
    return out;
  }();
  return pictures[static_cast<std::size_t>(std::clamp(k, 0, StampCount - 1))];
}

}  // namespace ink
