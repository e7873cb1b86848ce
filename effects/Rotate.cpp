#include "effects/Rotate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "surface/Numbers.h"

namespace ink {

namespace {
constexpr double HalfPi = 1.5707963267948966;
constexpr double Steps = 256.0;  // table pieces per unit of argument
// Margins well above the fast path's error (about 1e-15 in an angle and 1e-12
// in an offset) and far below the spacing of the values being rounded.
constexpr double AngleMargin = 1e-13;
constexpr double OffsetMargin = 1e-9;
}  // namespace

RotationOffset ExactRotationOffset(int px, int py, double theta) {
  float a = px == 0 ? static_cast<float>(HalfPi) : static_cast<float>(std::atan(static_cast<double>(py) / px));
  double r = static_cast<double>(RoundHalfEven(std::sqrt(static_cast<double>(px) * px + static_cast<double>(py) * py)));
  double angle = static_cast<double>(a) + theta;
  return {static_cast<int>(RoundHalfEven(r * std::cos(angle))), static_cast<int>(RoundHalfEven(r * std::sin(angle)))};
}

RotationOffsetTable::RotationOffsetTable(double theta) : theta_(theta) {
  // atan(tk + h) = atan(tk) + sum g_j h^(j+1) / (j+1), where sum g_j h^j is the
  // series of 1 / (1 + (tk + h)^2) = 1 / (a + b h + h^2).
  for (int k = 0; k <= 256; ++k) {
    double tk = k / Steps, a = 1 + tk * tk, b = 2 * tk;
    double g[7];
    g[0] = 1 / a;
    g[1] = -b * g[0] / a;
    for (int j = 2; j < 7; ++j) g[j] = -(b * g[j - 1] + g[j - 2]) / a;
    atan_[k].c[0] = std::atan(tk);
    for (int j = 0; j < 7; ++j) atan_[k].c[j + 1] = g[j] / (j + 1);
  }
  // The angle a + theta lies within theta .. theta + pi/2.
  firstAngle_ = static_cast<int>(std::floor(theta * Steps)) - 2;
  int last = static_cast<int>(std::ceil((theta + HalfPi) * Steps)) + 2;
  for (int j = firstAngle_; j <= last; ++j) {
    cos_.push_back(std::cos(j / Steps));
    sin_.push_back(std::sin(j / Steps));
  }
}

void RotationOffsetTable::column(int px, int n, RotationOffset* out) const {
  if (px == 0 || theta_ < -8 || theta_ > 8) {
    for (int py = 0; py <= n; ++py) out[py] = ExactRotationOffset(px, py, theta_);
    return;
  }
  const double invPx = 1.0 / px;
  for (int py = 0; py <= n; ++py) {
    // The arc tangent of py/px, to about 1e-15; beyond 1 through pi/2 - atan(px/py).
    bool steep = py > px;
    double t = steep ? px / static_cast<double>(py) : py * invPx;
    int k = static_cast<int>(t * Steps + 0.5);
    double h = t - k / Steps;
    const double* c = atan_[k].c;
    double poly = c[7];
    for (int j = 6; j >= 1; --j) poly = poly * h + c[j];
    double A = c[0] + poly * h;
    if (steep) A = HalfPi - A;
    float a = static_cast<float>(A);
    if (static_cast<float>(A - AngleMargin) != static_cast<float>(A + AngleMargin)) {
      out[py] = ExactRotationOffset(px, py, theta_);
      continue;
    }
    // cos and sin of the very sum the plain computation makes, from the
    // nearest table angle turned by d.
    double s = static_cast<double>(a) + theta_;
    int j = static_cast<int>(s * Steps + 0.5);
    double d = s - j / Steps, d2 = d * d;
    double cosD = 1 - d2 * (0.5 - d2 * (1.0 / 24 - d2 * (1.0 / 720)));
    double sinD = d * (1 - d2 * (1.0 / 6 - d2 * (1.0 / 120)));
    double cj = cos_[j - firstAngle_], sj = sin_[j - firstAngle_];
    double cosS = cj * cosD - sj * sinD;
    double sinS = sj * cosD + cj * sinD;
    double r = std::nearbyint(std::sqrt(static_cast<double>(px) * px + static_cast<double>(py) * py));
    double vx = r * cosS, vy = r * sinS;
    double rx = std::nearbyint(vx), ry = std::nearbyint(vy);
    if (std::fabs(vx - rx) > 0.5 - OffsetMargin || std::fabs(vy - ry) > 0.5 - OffsetMargin) {
      out[py] = ExactRotationOffset(px, py, theta_);
      continue;
    }
    out[py] = {static_cast<int>(rx), static_cast<int>(ry)};
  }
}

void bmp_rotate(const Surface& canvas, Surface& tempory, double theta, Progress& progress) {
  if (tempory.width() != canvas.width() || tempory.height() != canvas.height() || tempory.sharesPixelsWith(canvas))
    tempory = Surface(canvas.width(), canvas.height(), Silver);
  else
    tempory.fill(Silver);
  if (canvas.empty()) return;

  const int w = canvas.width(), h = canvas.height();
  const int c1x = w / 2, c1y = h / 2;
  const int c2x = tempory.width() / 2, c2y = tempory.height() / 2;
  const int n = std::max(c2x, c2y) - 1;
  const int tw = tempory.width(), th = tempory.height();
  const StoredPixel* src = canvas.data();
  StoredPixel* dst = tempory.data();
  // A read outside the canvas gives no colour and its write is skipped.
  auto copy = [&](int fromX, int fromY, int toX, int toY) {
    if (static_cast<unsigned>(fromX) >= static_cast<unsigned>(w) || static_cast<unsigned>(fromY) >= static_cast<unsigned>(h))
      return;
    if (static_cast<unsigned>(toX) >= static_cast<unsigned>(tw) || static_cast<unsigned>(toY) >= static_cast<unsigned>(th))
      return;
    dst[static_cast<std::ptrdiff_t>(toY) * tw + toX] = src[static_cast<std::ptrdiff_t>(fromY) * w + fromX];
  };

  RotationOffsetTable table(theta);
  std::vector<RotationOffset> offsets(static_cast<std::size_t>(std::max(n, 0)) + 1);
  for (int px = 0; px <= n; ++px) {
    table.column(px, n, offsets.data());
    for (int py = 0; py <= n; ++py) {
      const int sx = offsets[py].sx, sy = offsets[py].sy;
      copy(c1x + sx, c1y + sy, c2x + px, c2y + py);
      copy(c1x - sx, c1y - sy, c2x - px, c2y - py);
      copy(c1x + sy, c1y - sx, c2x + py, c2y - px);
      copy(c1x - sy, c1y + sx, c2x - py, c2y + px);
    }
    progress.report(n == 0 ? 100 : 100 * px / n);
  }
}

}  // namespace ink
