// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace ink::raster {

namespace {

constexpr double kEps = 1e-9;
// Lines are cut down to this far beyond the surface before rasterising, so the
// integer arithmetic of a far-flung line cannot overflow. Lines that stay
// inside this margin (every practical one) keep their exact pixels.
constexpr double kMargin = 1 << 20;

// Grows a bounding rectangle by one inclusive span.
struct Bounds {
  int l = std::numeric_limits<int>::max(), t = std::numeric_limits<int>::max();
  int r = std::numeric_limits<int>::min(), b = std::numeric_limits<int>::min();
  void add(int x0, int x1, int y0, int y1) {
    l = std::min(l, x0), r = std::max(r, x1), t = std::min(t, y0), b = std::max(b, y1);
  }
  void add(int x, int y) { add(x, x, y, y); }
  Rect rect() const { return r < l ? Rect{} : Rect{l, t, r - l + 1, b - t + 1}; }
};

// The whole numbers of [lo, hi] that lie in 0..n-1; false when there are none.
bool ClipRange(double lo, double hi, int n, int& a, int& b) {
  if (hi < lo) std::swap(lo, hi);
  lo = std::ceil(lo - kEps);
  hi = std::floor(hi + kEps);
  if (!(hi >= 0) || !(lo <= n - 1) || hi < lo) return false;
  a = lo < 0 ? 0 : static_cast<int>(lo);
  b = hi > n - 1 ? n - 1 : static_cast<int>(hi);
  return true;
}

// Liang-Barsky: cuts the segment down to the box; false when none of it is inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double l, double t, double r, double b) {
  double t0 = 0, t1 = 1;
  double dx = x2 - x1, dy = y2 - y1;
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    double u = q / p;
    if (p < 0) {
      if (u > t1) return false;
      t0 = std::max(t0, u);
    } else {
      if (u < t0) return false;
      t1 = std::min(t1, u);
    }
    return true;
  };
  if (!edge(-dx, x1 - l) || !edge(dx, r - x1) || !edge(-dy, y1 - t) || !edge(dy, b - y1)) return false;
  double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy, nx2 = x1 + t1 * dx, ny2 = y1 + t1 * dy;
  x1 = nx1, y1 = ny1, x2 = nx2, y2 = ny2;
  return true;
}

// Brings a segment's ends within kMargin of the surface; false when it misses that area.
bool BringNear(const Surface& s, double& x1, double& y1, double& x2, double& y2, bool roundEnds) {
  double l = -kMargin, t = -kMargin, r = s.width() + kMargin, b = s.height() + kMargin;
  auto inside = [&](double x, double y) { return x >= l && x <= r && y >= t && y <= b; };
  if (inside(x1, y1) && inside(x2, y2)) return true;
  if (!ClipSegment(x1, y1, x2, y2, l, t, r, b)) return false;
  if (roundEnds) x1 = std::nearbyint(x1), y1 = std::nearbyint(y1), x2 = std::nearbyint(x2), y2 = std::nearbyint(y2);
  return true;
}

long long FloorDiv(long long a, long long b) {  // b > 0
  long long q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

constexpr std::uint8_t kDash[] = {18, 6};
constexpr std::uint8_t kDot[] = {3, 3};
constexpr std::uint8_t kDashDot[] = {9, 6, 3, 6};
constexpr std::uint8_t kDashDotDot[] = {9, 3, 3, 3, 3, 3};
constexpr DashPattern kPatterns[] = {{kDash, 2, 24}, {kDot, 2, 6}, {kDashDot, 4, 24}, {kDashDotDot, 6, 24}};

// Largest k >= 0 with ((k + half)/A)^2 + (dy/B)^2 < 1, or -1 when row dy misses
// the ellipse. half is 0 for a centre on a pixel, 1/2 for one between two pixels.
[[gnu::always_inline]] inline double HalfSpan(double A, double B, double dy, double half = 0) {
  if (!(A > 0) || !(B > 0)) return -1;
  double rest = B * B - dy * dy;
  if (!(rest > 0)) return -1;
  double limit = A * A * rest, bb = B * B;
  auto inside = [&](double k) { return (k + half) * (k + half) * bb < limit; };
  double k = std::max(0.0, std::floor(std::sqrt(limit / bb) - half));
  while (k > 0 && !inside(k)) k -= 1;
  while (inside(k + 1)) k += 1;
  return half == 0 || inside(k) ? k : -1;  // with the centre on a pixel, k = 0 is always inside
}

// The columns on either side of an ellipse's centre from which its spans
// reach out: the centre's own column twice, or the two columns beside a
// centre that lies between two pixels.
struct CentreColumns {
  double left, right, half;
};
CentreColumns ColumnsOf(const Ellipse& e) {
  const double half = e.evenAcross ? 0.5 : 0;
  return {e.cx - half, e.cx + half, half};
}

// The pixel rows of the ring that forms an ellipse outline of the given width:
// calls paint(y, x0, x1) for each piece of each row on the surface's rows, or
// of every row when `wholeRing` (the caller keeps such an ellipse small).
template <class Paint>
void ForEachRingSpan(const Surface& s, const Ellipse& e, int width, Paint paint, bool wholeRing = false) {
  double k = (std::max(width, 1) - 1) / 2.0;
  double oa = e.a + k + 0.5, ob = e.b + k + 0.5;  // outer ellipse
  double ia = e.a - k + 0.5, ib = e.b - k + 0.5;  // inner ellipse; its interior stays unpainted
  if (!(oa > 0) || !(ob > 0)) return;
  const CentreColumns c = ColumnsOf(e);
  int y0, y1;
  double reach = std::ceil(ob);
  if (wholeRing) {
    y0 = static_cast<int>(std::floor(e.cy - reach)), y1 = static_cast<int>(std::ceil(e.cy + reach));
  } else if (!ClipRange(e.cy - reach, e.cy + reach, s.height(), y0, y1)) {
    return;
  }
  for (int y = y0; y <= y1; ++y) {
    double dy = y - e.cy;
    double outer = HalfSpan(oa, ob, dy, c.half);
    if (outer < 0) continue;
    double inner = std::min(
        {HalfSpan(ia, ib, dy, c.half) - 1, HalfSpan(ia, ib, dy - 1, c.half), HalfSpan(ia, ib, dy + 1, c.half)});
    if (inner < 0) {
      paint(y, c.left - outer, c.right + outer);
    } else {
      paint(y, c.left - outer, c.left - inner - 1);
      paint(y, c.right + inner + 1, c.right + outer);
    }
  }
}

}  // namespace

bool HatchCovers(int style, int x, int y) {
  switch (style) {
    case 0: return true;
    case 2: return (y & 7) == 0;
    case 3: return (x & 7) == 0;
    case 4: return ((x + y) & 7) == 0;
    case 5: return ((x - y) & 7) == 0;
    case 6: return (y & 7) == 0 || (x & 7) == 0;
    case 7: return ((x + y) & 7) == 0 || ((x - y) & 7) == 0;
    default: return false;
  }
}

bool DashPattern::on(long long position) const {
  long long p = position % period;
  if (p < 0) p += period;
  for (int i = 0; i < count; ++i) {
    if (p < runs[i]) return i % 2 == 0;
    p -= runs[i];
  }
  return false;
}

const DashPattern* DashFor(int drawStyle) {
  if (drawStyle < 1 || drawStyle > 4) return nullptr;
  return &kPatterns[drawStyle - 1];
}

Rect FillSpan(Surface& s, int y, double x0, double x1, const Brush& brush) {
  if (y < 0 || y >= s.height()) return {};
  int a, b;
  if (!ClipRange(x0, x1, s.width(), a, b)) return {};
  const StoredPixel v = ToStored(brush.colour);
  auto vertical = [&](StoredPixel* row, int first) {
    for (int x = first; x <= b; x += 8) row[x] = v;
  };
  // First x >= a with x = r (mod 8).
  auto from = [a](int r) { return a + ((r - a) & 7); };
  switch (brush.style) {
    case 0: std::fill_n(s.row(y) + a, b - a + 1, v); break;
    case 2:
      if ((y & 7) == 0) std::fill_n(s.row(y) + a, b - a + 1, v);
      break;
    case 3: vertical(s.row(y), from(0)); break;
    case 4: vertical(s.row(y), from(-y)); break;
    case 5: vertical(s.row(y), from(y)); break;
    case 6:
      if ((y & 7) == 0)
        std::fill_n(s.row(y) + a, b - a + 1, v);
      else
        vertical(s.row(y), from(0));
      break;
    case 7: {
      StoredPixel* row = s.row(y);
      vertical(row, from(-y));
      vertical(row, from(y));
      break;
    }
    default: return {};
  }
  return {a, y, b - a + 1, 1};
}

Rect FillBox(Surface& s, double x1, double y1, double x2, double y2, const Brush& brush) {
  if (brush.style == 1) return {};
  int ya, yb, xa, xb;
  if (!ClipRange(y1, y2, s.height(), ya, yb) || !ClipRange(x1, x2, s.width(), xa, xb)) return {};
  for (int y = ya; y <= yb; ++y) FillSpan(s, y, xa, xb, brush);
  return {xa, ya, xb - xa + 1, yb - ya + 1};
}

Rect Dot(Surface& s, double x, double y, int width, ColourValue colour) {
  if (width <= 1) {
    if (!(x >= 0 && y >= 0 && x < s.width() && y < s.height())) return {};
    int ix = static_cast<int>(x), iy = static_cast<int>(y);
    s.row(iy)[ix] = ToStored(colour);
    return {ix, iy, 1, 1};
  }
  return WideLine(s, x, y, x, y, width, colour);
}

long long LineSteps(double x1, double y1, double x2, double y2) {
  double steps = std::max(std::fabs(x2 - x1), std::fabs(y2 - y1));
  return steps > 9e18 ? std::numeric_limits<long long>::max() : static_cast<long long>(steps);
}

Rect ThinLine(Surface& s, double x1, double y1, double x2, double y2, ColourValue colour, const DashPattern* dash,
              long long phase) {
  if (s.empty()) return {};
  const double ox = x1, oy = y1;  // the dash counts from the true start
  if (!BringNear(s, x1, y1, x2, y2, true)) return {};
  if (dash) phase = (phase % dash->period + LineSteps(ox, oy, x1, y1) % dash->period) % dash->period;
  const long long X1 = static_cast<long long>(x1), Y1 = static_cast<long long>(y1);
  const long long X2 = static_cast<long long>(x2), Y2 = static_cast<long long>(y2);
  const long long dx = X2 - X1, dy = Y2 - Y1;
  const StoredPixel v = ToStored(colour);
  const int W = s.width(), H = s.height();
  Bounds painted;
  StoredPixel* pixels = nullptr;
  auto put = [&](long long x, long long y, long long step) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    if (dash && !dash->on(phase + step)) return;
    if (!pixels) pixels = s.rowsData(static_cast<int>(std::min(Y1, Y2)), static_cast<int>(std::max(Y1, Y2)));
    StoredPixel& at = pixels[y * W + x];
    if (at == v) return;  // already so (the end a stroke's last segment drew): nothing to show again
    at = v;
    painted.add(static_cast<int>(x), static_cast<int>(y));
  };
  // Each pixel is computed from the end with the smaller major coordinate, so a
  // line is the same pixels whichever way it is drawn.
  if (std::llabs(dx) >= std::llabs(dy)) {
    if (dx == 0) {
      put(X1, Y1, 0);
      return painted.rect();
    }
    const long long lx = std::min(X1, X2), ly = dx > 0 ? Y1 : Y2, run = std::llabs(dx), rise = dx > 0 ? dy : -dy;
    const long long from = std::max<long long>(lx, 0), to = std::min<long long>(lx + run, W - 1);
    for (long long x = from; x <= to; ++x) {
      long long y = ly + FloorDiv(2 * (x - lx) * rise + run, 2 * run);
      put(x, y, std::llabs(x - X1));
    }
  } else {
    const long long ty = std::min(Y1, Y2), tx = dy > 0 ? X1 : X2, run = std::llabs(dy), rise = dy > 0 ? dx : -dx;
    const long long from = std::max<long long>(ty, 0), to = std::min<long long>(ty + run, H - 1);
    for (long long y = from; y <= to; ++y) {
      long long x = tx + FloorDiv(2 * (y - ty) * rise + run, 2 * run);
      put(x, y, std::llabs(y - Y1));
    }
  }
  return painted.rect();
}

Rect WideLine(Surface& s, double x1, double y1, double x2, double y2, int width, ColourValue colour) {
  if (width <= 1) return ThinLine(s, x1, y1, x2, y2, colour);
  if (s.empty()) return {};
  if (!BringNear(s, x1, y1, x2, y2, false)) return {};
  // An even width has no middle pixel: centre the pen half a pixel up and left.
  const double shift = width % 2 == 0 ? -0.5 : 0.0;
  const double ax = x1 + shift, ay = y1 + shift, bx = x2 + shift, by = y2 + shift;
  const double R = width / 2.0, R2 = R * R;
  const double dx = bx - ax, dy = by - ay, L2 = dx * dx + dy * dy, RL = R * std::sqrt(L2);
  int ya, yb;
  if (!ClipRange(std::min(ay, by) - R, std::max(ay, by) + R, s.height(), ya, yb)) return {};
  const StoredPixel v = ToStored(colour);
  Bounds painted;
  for (int y = ya; y <= yb; ++y) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (auto [ex, ey] : {std::pair{ax, ay}, std::pair{bx, by}}) {  // the round ends
      double t = y - ey;
      if (t * t <= R2 + kEps) {
        double h = std::sqrt(std::max(0.0, R2 - t * t));
        lo = std::min(lo, ex - h), hi = std::max(hi, ex + h);
      }
    }
    if (L2 > 0) {  // the band along the segment: 0 <= (p-a).d <= L2 and |(p-a) x d| <= R*L
      double blo = -std::numeric_limits<double>::infinity(), bhi = -blo;
      bool any = true;
      auto within = [&](double coef, double constant, double min, double max) {
        if (coef == 0) {
          if (constant < min - kEps || constant > max + kEps) any = false;
          return;
        }
        double u = (min - constant) / coef, w = (max - constant) / coef;
        if (u > w) std::swap(u, w);
        blo = std::max(blo, u), bhi = std::min(bhi, w);
      };
      within(dx, -ax * dx + (y - ay) * dy, 0, L2);
      within(-dy, dx * (y - ay) + dy * ax, -RL, RL);
      if (any && blo <= bhi) lo = std::min(lo, blo), hi = std::max(hi, bhi);
    }
    int xa, xb;
    if (!(lo <= hi) || !ClipRange(lo, hi, s.width(), xa, xb)) continue;
    StoredPixel* row = s.row(y);
    while (xa <= xb && row[xa] == v) ++xa;  // the pen's end its last segment drew stays as it is
    if (xa > xb) continue;
    while (row[xb] == v) --xb;
    std::fill_n(row + xa, xb - xa + 1, v);
    painted.add(xa, xb, y, y);
  }
  return painted.rect();
}

Rect LineOfWidth(Surface& s, double x1, double y1, double x2, double y2, int width, ColourValue colour) {
  return width <= 1 ? ThinLine(s, x1, y1, x2, y2, colour) : WideLine(s, x1, y1, x2, y2, width, colour);
}

Rect BoxOutline(Surface& s, double x1, double y1, double x2, double y2, int width, ColourValue colour,
                const DashPattern* dash) {
  if (s.empty()) return {};
  // Far edges only matter where they cross the surface.
  auto near = [](double v, int n) { return std::clamp(v, -kMargin, n + kMargin); };
  double l = near(std::min(x1, x2), s.width()), r = near(std::max(x1, x2), s.width());
  double t = near(std::min(y1, y2), s.height()), b = near(std::max(y1, y2), s.height());
  const Brush pen{colour, 0};
  if (width > 1) {
    const double before = width / 2, after = (width - 1) / 2;  // pen extent either side of an edge
    double ol = l - before, ot = t - before, or_ = r + after, ob = b + after;
    double il = l + after + 1, it = t + after + 1, ir = r - before - 1, ib = b - before - 1;
    if (il > ir || it > ib) return FillBox(s, ol, ot, or_, ob, pen);
    Rect changed = FillBox(s, ol, ot, or_, it - 1, pen);
    changed = changed.united(FillBox(s, ol, ib + 1, or_, ob, pen));
    changed = changed.united(FillBox(s, ol, it, il - 1, ib, pen));
    return changed.united(FillBox(s, ir + 1, it, or_, ib, pen));
  }
  if (!dash) {
    Rect changed = FillBox(s, l, t, r, t, pen);
    changed = changed.united(FillBox(s, l, b, r, b, pen));
    changed = changed.united(FillBox(s, l, t, l, b, pen));
    return changed.united(FillBox(s, r, t, r, b, pen));
  }
  // Dashed: one pattern clockwise from the top-left corner, corners always painted.
  const long long L = static_cast<long long>(l), T = static_cast<long long>(t);
  const long long Rr = static_cast<long long>(r), B = static_cast<long long>(b);
  const long long w = Rr - L, h = B - T;
  const StoredPixel v = ToStored(colour);
  Bounds painted;
  auto put = [&](long long x, long long y, long long pos) {
    if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) return;
    bool corner = (x == L || x == Rr) && (y == T || y == B);
    if (!corner && !dash->on(pos)) return;
    s.row(static_cast<int>(y))[x] = v;
    painted.add(static_cast<int>(x), static_cast<int>(y));
  };
  auto columns = [&](long long from, long long to) {
    return std::pair{std::max<long long>(from, 0), std::min<long long>(to, s.width() - 1)};
  };
  auto rows = [&](long long from, long long to) {
    return std::pair{std::max<long long>(from, 0), std::min<long long>(to, s.height() - 1)};
  };
  if (auto [a, z] = columns(L, Rr); true)
    for (long long x = a; x <= z; ++x) put(x, T, x - L);
  if (auto [a, z] = rows(T + 1, B); true)
    for (long long y = a; y <= z; ++y) put(Rr, y, w + (y - T));
  if (h > 0)
    if (auto [a, z] = columns(L, Rr - 1); true)
      for (long long x = a; x <= z; ++x) put(x, B, w + h + (Rr - x));
  if (w > 0)
    if (auto [a, z] = rows(T + 1, B - 1); true)
      for (long long y = a; y <= z; ++y) put(L, y, 2 * w + h + (B - y));
  return painted.rect();
}

Rect FillEllipse(Surface& s, const Ellipse& e, const Brush& brush) {
  if (brush.style == 1 || s.empty()) return {};
  double A = e.a + 0.5, B = e.b + 0.5;
  int y0, y1;
  double reach = std::ceil(B);
  if (!(A > 0) || !(B > 0) || !ClipRange(e.cy - reach, e.cy + reach, s.height(), y0, y1)) return {};
  const CentreColumns c = ColumnsOf(e);
  Rect changed;
  for (int y = y0; y <= y1; ++y) {
    double k = HalfSpan(A, B, y - e.cy, c.half);
    if (k >= 0) changed = changed.united(FillSpan(s, y, c.left - k, c.right + k, brush));
  }
  return changed;
}

Rect EllipseOutline(Surface& s, const Ellipse& e, int width, ColourValue colour) {
  Rect changed;
  const Brush pen{colour, 0};
  ForEachRingSpan(s, e, width,
                  [&](int y, double x0, double x1) { changed = changed.united(FillSpan(s, y, x0, x1, pen)); });
  return changed;
}

Rect EllipseArc(Surface& s, const Ellipse& e, int width, ColourValue colour, double start, double end, bool full,
                const DashPattern* dash) {
  if (width > 1) dash = nullptr;
  if (full && !dash) return EllipseOutline(s, e, width, colour);
  constexpr double turn = 2 * std::numbers::pi;
  auto wrap = [&](double a) {
    a = std::fmod(a, turn);
    return a < 0 ? a + turn : a;
  };
  start = wrap(start);
  const double sweep = full ? turn : wrap(end - start);
  // The ring's pixels with their angle past the start. A dash counts along the
  // whole ring, so that where the surface cuts it does not move the dashes;
  // only a ring too large to list is counted along its visible part.
  const bool wholeRing = dash && std::fabs(e.cx) < kMargin && std::fabs(e.cy) < kMargin && e.a + e.b < (1 << 16);
  struct Px {
    double turned;
    int x, y;
  };
  std::vector<Px> ring;
  ForEachRingSpan(
      s, e, width,
      [&](int y, double x0, double x1) {
        int a, b;
        if (wholeRing) {
          a = static_cast<int>(x0), b = static_cast<int>(x1);
        } else if (!ClipRange(x0, x1, s.width(), a, b)) {
          return;
        }
        for (int x = a; x <= b; ++x) {
          double turned = wrap(std::atan2(-(y - e.cy), x - e.cx) - start);
          if (full || turned <= sweep + kEps) ring.push_back({turned, x, y});
        }
      },
      wholeRing);
  if (dash) std::stable_sort(ring.begin(), ring.end(), [](const Px& p, const Px& q) { return p.turned < q.turned; });
  const StoredPixel v = ToStored(colour);
  Bounds painted;
  long long step = 0;
  for (const Px& p : ring) {
    if (dash && !dash->on(step++)) continue;
    if (!s.contains(p.x, p.y)) continue;
    s.row(p.y)[p.x] = v;
    painted.add(p.x, p.y);
  }
  return painted.rect();
}

}  // namespace ink::raster
