// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/Hammer.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "effects/ColourStep.h"
#include "surface/Numbers.h"

namespace ink {

namespace {
constexpr int GridStart = 5, GridStep = 10, Rings = 5;

// A pixel hit by several ring points of one grid point gets their steps in
// turn; this is their composition, per channel.
struct SpotStep {
  std::array<std::uint8_t, 256> redGreen, blue;
};
struct Spot {
  int dx, dy;
  int step;  // index into the composed steps
};

struct HammerPlan {
  std::vector<SpotStep> steps;
  std::vector<Spot> spots;
  int reach = 0;  // largest |dx| or |dy|

  HammerPlan() {
    ColourStepTable* ring[Rings + 1] = {};
    std::vector<ColourStepTable> tables;
    tables.reserve(Rings);
    for (int k = 1; k <= Rings; ++k) tables.emplace_back(HammerRingFactor(k));
    for (int k = 1; k <= Rings; ++k) ring[k] = &tables[k - 1];

    // The rings each offset is hit by, in order; offsets keep their first-hit order.
    std::map<std::pair<int, int>, std::vector<int>> hits;
    std::vector<std::pair<int, int>> order;
    for (const RingPoint& p : HammerRingPoints()) {
      auto key = std::make_pair(p.dx, p.dy);
      auto& list = hits[key];
      if (list.empty()) order.push_back(key);
      list.push_back(p.ring);
    }
    std::map<std::vector<int>, int> known;
    for (auto key : order) {
      const auto& list = hits[key];
      auto [it, fresh] = known.emplace(list, static_cast<int>(steps.size()));
      if (fresh) {
        SpotStep s;
        for (int c = 0; c < 256; ++c) {
          std::uint32_t rg = c, b = c;
          for (int k : list) {
            rg = ring[k]->red[rg];
            b = ring[k]->blue[b] >> 16;
          }
          s.redGreen[c] = static_cast<std::uint8_t>(rg);
          s.blue[c] = static_cast<std::uint8_t>(b);
        }
        steps.push_back(s);
      }
      spots.push_back({key.first, key.second, it->second});
      reach = std::max({reach, std::abs(key.first), std::abs(key.second)});
    }
  }
};

const HammerPlan& Plan() {
  static const HammerPlan plan;
  return plan;
}

inline void Step(StoredPixel& p, const SpotStep& s) {
  p = s.redGreen[p & 0xFF] | (static_cast<std::uint32_t>(s.redGreen[(p >> 8) & 0xFF]) << 8) |
      (static_cast<std::uint32_t>(s.blue[(p >> 16) & 0xFF]) << 16) | 0xFF000000u;
}
}  // namespace

double HammerRingFactor(int ring) {
  double f = 0.995;
  for (int k = 1; k < ring; ++k) f = f + 0.001;
  return f;
}

const std::vector<RingPoint>& HammerRingPoints() {
  static const std::vector<RingPoint> points = [] {
    // A ring point's pixel is round(c + cos(t) * k): the fractions of cos(t) * k
    // stay far from a half, so the offset is the same for every grid point.
    std::vector<RingPoint> out;
    for (int k = 1; k <= Rings; ++k)
      for (double t = 0; t <= 6.28318530718; t = t + 0.1)
        out.push_back({static_cast<int>(RoundHalfEven(GridStart + std::cos(t) * k)) - GridStart,
                       static_cast<int>(RoundHalfEven(GridStart + std::sin(t) * k)) - GridStart, k});
    return out;
  }();
  return points;
}

void HammerEffect(Surface& canvas, Progress& progress) {
  const HammerPlan& plan = Plan();
  const int w = canvas.width(), h = canvas.height();
  const double height = h;
  StoredPixel* pixels = canvas.data();
  for (int pass = 1; pass <= 2; ++pass) {
    for (int cy = GridStart; cy <= h; cy += GridStep) {
      const bool rowInside = cy - plan.reach >= 0 && cy + plan.reach < h;
      for (int cx = GridStart; cx <= w; cx += GridStep) {
        StoredPixel* centre = pixels + static_cast<std::ptrdiff_t>(cy) * w + cx;
        if (rowInside && cx - plan.reach >= 0 && cx + plan.reach < w) {
          for (const Spot& s : plan.spots)
            Step(centre[static_cast<std::ptrdiff_t>(s.dy) * w + s.dx], plan.steps[s.step]);
        } else {
          for (const Spot& s : plan.spots) {
            int x = cx + s.dx, y = cy + s.dy;
            if (x >= 0 && y >= 0 && x < w && y < h)
              Step(pixels[static_cast<std::ptrdiff_t>(y) * w + x], plan.steps[s.step]);
          }
        }
      }
      progress.report(100 * (cy / height) / 2 + (pass == 2 ? 50 : 0));
    }
  }
  progress.report(100);
}

}  // namespace ink
