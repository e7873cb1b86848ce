// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/Rotate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define INKPANEL_X86_VECTOR 1
#endif

#include "effects/FastRound.h"
#include "surface/Numbers.h"

namespace ink {

namespace {
constexpr double HalfPi = 1.5707963267948966;
// Table pieces per unit of argument. Within a piece the arc tangent is a
// degree-5 polynomial and cos/sin a short series, both good to about 1e-16.
constexpr double Pieces = 1024.0;
constexpr double PieceWidth = 1.0 / Pieces;
// Margins far above the fast code's error (about 1e-15 in an angle, 1e-12 in
// an offset) and far below the spacing of the values being rounded.
constexpr double AngleMargin = 1e-13;
constexpr double OffsetLimit = 0.5 - 1e-9;

struct Tables {
  const double* atan[6];
  const double* cos;
  const double* sin;
  const double* inverse;  // 1/py for py below inverseCount
  int inverseCount;
  int firstAngle;
  double theta;
  const double* atanRows;  // the atan coefficients piece by piece, eight doubles a piece
  const double* cosSin;    // cos and sin side by side, angle by angle
};

// The fast offsets of one column for py = from..to into sx[py - base] and
// sy[py - base]; near[py - base] marks those to redo the plain way.
void FastColumn(const Tables& tb, int px, int base, int from, int to, int* sx, int* sy, unsigned char* near) {
  const double fpx = px, invPx = 1.0 / px;
  for (int py = from; py <= to; ++py) {
    const double fpy = py;
    // The arc tangent of py/px; beyond 1 as pi/2 - atan(px/py).
    const bool steep = py > px;
    const double t = steep ? (py < tb.inverseCount ? fpx * tb.inverse[py] : fpx / fpy) : fpy * invPx;
    const int k = static_cast<int>(t * Pieces + 0.5);
    const double h = t - k * PieceWidth;
    double A =
        tb.atan[0][k] +
        h * (tb.atan[1][k] + h * (tb.atan[2][k] + h * (tb.atan[3][k] + h * (tb.atan[4][k] + h * tb.atan[5][k]))));
    if (steep) A = HalfPi - A;
    const float a = static_cast<float>(A);
    const bool angleNear = static_cast<float>(A - AngleMargin) != static_cast<float>(A + AngleMargin);
    // cos and sin of the very sum the plain computation makes, from the
    // nearest table angle turned by d.
    const double s = static_cast<double>(a) + tb.theta;
    const int j = static_cast<int>(s * Pieces + 0.5);
    const double d = s - j * PieceWidth, d2 = d * d;
    const double cosD = 1 - d2 * (0.5 - d2 * (1.0 / 24)), sinD = d * (1 - d2 * (1.0 / 6));
    const double cj = tb.cos[j - tb.firstAngle], sj = tb.sin[j - tb.firstAngle];
    const double cosS = cj * cosD - sj * sinD, sinS = sj * cosD + cj * sinD;
    const double r = RoundEvenSmall(std::sqrt(fpx * fpx + fpy * fpy));
    const double vx = r * cosS, vy = r * sinS, rx = RoundEvenSmall(vx), ry = RoundEvenSmall(vy);
    sx[py - base] = static_cast<int>(rx);
    sy[py - base] = static_cast<int>(ry);
    near[py - base] = angleNear || std::fabs(vx - rx) > OffsetLimit || std::fabs(vy - ry) > OffsetLimit;
  }
}

#ifdef INKPANEL_X86_VECTOR
// The first two doubles at each of four addresses as two vectors: the
// first of each, then the second of each. Plain loads and shuffles: a
// gather costs several times as much.
__attribute__((target("avx2,fma"))) inline void LoadPairs(const double* p0, const double* p1, const double* p2,
                                                          const double* p3, __m256d& first, __m256d& second) {
  const __m256d a = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p0)), _mm_loadu_pd(p2), 1);
  const __m256d b = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p1)), _mm_loadu_pd(p3), 1);
  first = _mm256_unpacklo_pd(a, b);
  second = _mm256_unpackhi_pd(a, b);
}

// The first four doubles at each of four addresses, transposed: c[i] holds
// the i-th double of each.
__attribute__((target("avx2,fma"))) inline void LoadQuads(const double* p0, const double* p1, const double* p2,
                                                          const double* p3, __m256d c[4]) {
  const __m256d a0 = _mm256_loadu_pd(p0), a1 = _mm256_loadu_pd(p1), a2 = _mm256_loadu_pd(p2), a3 = _mm256_loadu_pd(p3);
  const __m256d t0 = _mm256_unpacklo_pd(a0, a1), t1 = _mm256_unpackhi_pd(a0, a1);
  const __m256d t2 = _mm256_unpacklo_pd(a2, a3), t3 = _mm256_unpackhi_pd(a2, a3);
  c[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
  c[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
  c[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
  c[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
}

// FastColumn four offsets at a time from py = from; returns the first py it did not reach.
__attribute__((target("avx2,fma"))) int FastColumnAvx2(const Tables& tb, int px, int from, int to, int* sx, int* sy,
                                                       unsigned char* near) {
  const __m256d fpx = _mm256_set1_pd(px), invPx = _mm256_set1_pd(1.0 / px), theta = _mm256_set1_pd(tb.theta);
  const __m256d pieces = _mm256_set1_pd(Pieces), half = _mm256_set1_pd(0.5), width = _mm256_set1_pd(PieceWidth);
  const __m256d halfPi = _mm256_set1_pd(HalfPi), margin = _mm256_set1_pd(AngleMargin);
  const __m256d limit = _mm256_set1_pd(OffsetLimit), one = _mm256_set1_pd(1.0);
  const __m256d sixth = _mm256_set1_pd(1.0 / 6), twentyFourth = _mm256_set1_pd(1.0 / 24);
  const __m256d sign = _mm256_set1_pd(-0.0);
  const __m128i firstAngle = _mm_set1_epi32(tb.firstAngle);
  constexpr int nearest = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
  int py = from;
  for (; py + 3 <= to; py += 4) {
    const __m256d fpy = _mm256_setr_pd(py, py + 1, py + 2, py + 3);
    const __m256d steep = _mm256_cmp_pd(fpy, fpx, _CMP_GT_OQ);
    const __m256d t =
        _mm256_blendv_pd(_mm256_mul_pd(fpy, invPx), _mm256_mul_pd(fpx, _mm256_loadu_pd(tb.inverse + py)), steep);
    const __m128i k = _mm256_cvttpd_epi32(_mm256_fmadd_pd(t, pieces, half));
    const __m256d h = _mm256_fnmadd_pd(_mm256_cvtepi32_pd(k), width, t);
    alignas(16) int piece[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(piece), k);
    const double* row[4] = {tb.atanRows + 8 * piece[0], tb.atanRows + 8 * piece[1], tb.atanRows + 8 * piece[2],
                            tb.atanRows + 8 * piece[3]};
    __m256d c[6];
    LoadQuads(row[0], row[1], row[2], row[3], c);
    LoadPairs(row[0] + 4, row[1] + 4, row[2] + 4, row[3] + 4, c[4], c[5]);
    __m256d A = c[5];
    for (int i = 4; i >= 0; --i) A = _mm256_fmadd_pd(A, h, c[i]);
    A = _mm256_blendv_pd(A, _mm256_sub_pd(halfPi, A), steep);
    const __m128 a = _mm256_cvtpd_ps(A);
    const __m128 below = _mm256_cvtpd_ps(_mm256_sub_pd(A, margin)), above = _mm256_cvtpd_ps(_mm256_add_pd(A, margin));
    const int angleNear = _mm_movemask_ps(_mm_cmpneq_ps(below, above));
    const __m256d s = _mm256_add_pd(_mm256_cvtps_pd(a), theta);
    const __m128i j = _mm256_cvttpd_epi32(_mm256_fmadd_pd(s, pieces, half));
    const __m256d d = _mm256_fnmadd_pd(_mm256_cvtepi32_pd(j), width, s), d2 = _mm256_mul_pd(d, d);
    const __m256d cosD = _mm256_fnmadd_pd(d2, _mm256_fnmadd_pd(d2, twentyFourth, half), one);
    const __m256d sinD = _mm256_mul_pd(d, _mm256_fnmadd_pd(d2, sixth, one));
    alignas(16) int angle[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(angle), _mm_sub_epi32(j, firstAngle));
    __m256d cj, sj;
    LoadPairs(tb.cosSin + 2 * angle[0], tb.cosSin + 2 * angle[1], tb.cosSin + 2 * angle[2], tb.cosSin + 2 * angle[3],
              cj, sj);
    const __m256d cosS = _mm256_fmsub_pd(cj, cosD, _mm256_mul_pd(sj, sinD));
    const __m256d sinS = _mm256_fmadd_pd(sj, cosD, _mm256_mul_pd(cj, sinD));
    const __m256d r = _mm256_round_pd(_mm256_sqrt_pd(_mm256_fmadd_pd(fpx, fpx, _mm256_mul_pd(fpy, fpy))), nearest);
    const __m256d vx = _mm256_mul_pd(r, cosS), vy = _mm256_mul_pd(r, sinS);
    const __m256d rx = _mm256_round_pd(vx, nearest), ry = _mm256_round_pd(vy, nearest);
    const __m256d offsetNear =
        _mm256_or_pd(_mm256_cmp_pd(_mm256_andnot_pd(sign, _mm256_sub_pd(vx, rx)), limit, _CMP_GT_OQ),
                     _mm256_cmp_pd(_mm256_andnot_pd(sign, _mm256_sub_pd(vy, ry)), limit, _CMP_GT_OQ));
    const int flags = angleNear | _mm256_movemask_pd(offsetNear);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sx + (py - from)), _mm256_cvtpd_epi32(rx));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(sy + (py - from)), _mm256_cvtpd_epi32(ry));
    for (int i = 0; i < 4; ++i) near[py - from + i] = (flags >> i) & 1;
  }
  return py;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}
#endif
}  // namespace

RotationOffset ExactRotationOffset(int px, int py, double theta) {
  float a = px == 0 ? static_cast<float>(HalfPi) : static_cast<float>(std::atan(static_cast<double>(py) / px));
  double r = static_cast<double>(RoundHalfEven(std::sqrt(static_cast<double>(px) * px + static_cast<double>(py) * py)));
  double angle = static_cast<double>(a) + theta;
  return {static_cast<int>(RoundHalfEven(r * std::cos(angle))), static_cast<int>(RoundHalfEven(r * std::sin(angle)))};
}

RotationOffsetTable::RotationOffsetTable(double theta, int n) : theta_(theta), n_(std::max(n, 0)) {
  // atan(tk + h) = atan(tk) + sum g_i h^(i+1) / (i+1), where sum g_i h^i is the
  // series of 1 / (1 + (tk + h)^2) = 1 / (a + b h + h^2).
  for (auto& c : atan_) c.resize(static_cast<std::size_t>(Pieces) + 1);
  for (int k = 0; k <= static_cast<int>(Pieces); ++k) {
    double tk = k * PieceWidth, a = 1 + tk * tk, b = 2 * tk;
    double g[5];
    g[0] = 1 / a;
    g[1] = -b * g[0] / a;
    for (int i = 2; i < 5; ++i) g[i] = -(b * g[i - 1] + g[i - 2]) / a;
    atan_[0][k] = std::atan(tk);
    for (int i = 1; i < 6; ++i) atan_[i][k] = g[i - 1] / i;
  }
  // The angle a + theta lies within theta .. theta + pi/2.
  if (std::isfinite(theta) && std::fabs(theta) < 8) {
    firstAngle_ = static_cast<int>(std::floor(theta * Pieces)) - 2;
    int last = static_cast<int>(std::ceil((theta + HalfPi) * Pieces)) + 2;
    for (int j = firstAngle_; j <= last; ++j) {
      cos_.push_back(std::cos(j * PieceWidth));
      sin_.push_back(std::sin(j * PieceWidth));
    }
  }
  atanRows_.assign(8 * (static_cast<std::size_t>(Pieces) + 1), 0.0);
  for (std::size_t k = 0; k <= static_cast<std::size_t>(Pieces); ++k)
    for (int i = 0; i < 6; ++i) atanRows_[8 * k + i] = atan_[i][k];
  for (std::size_t j = 0; j < cos_.size(); ++j) cosSin_.insert(cosSin_.end(), {cos_[j], sin_[j]});
  // Beyond this the reciprocals are divided out as needed: a picture
  // millions of pixels long needs no table that long.
  constexpr int InverseCount = 1 << 16;
  inverse_.resize(static_cast<std::size_t>(std::min(n_, InverseCount - 1)) + 1);
  for (std::size_t p = 1; p < inverse_.size(); ++p) inverse_[p] = 1.0 / static_cast<double>(p);
}

void RotationOffsetTable::offsets(int px, int from, int to, int* sx, int* sy, bool allowVector) {
  if (px == 0 || cos_.empty()) {
    for (int py = from; py <= to; ++py) {
      RotationOffset o = ExactRotationOffset(px, py, theta_);
      sx[py - from] = o.sx;
      sy[py - from] = o.sy;
    }
    return;
  }
  if (near_.size() < static_cast<std::size_t>(to - from + 1)) near_.resize(static_cast<std::size_t>(to - from + 1));
  const Tables tb{
      {atan_[0].data(), atan_[1].data(), atan_[2].data(), atan_[3].data(), atan_[4].data(), atan_[5].data()},
      cos_.data(),
      sin_.data(),
      inverse_.data(),
      static_cast<int>(inverse_.size()),
      firstAngle_,
      theta_,
      atanRows_.data(),
      cosSin_.data()};
  int done = from;
#ifdef INKPANEL_X86_VECTOR
  // The vector code takes its reciprocals from the table.
  if (allowVector && HasAvx2())
    done = FastColumnAvx2(tb, px, from, std::min(to, tb.inverseCount - 1), sx, sy, near_.data());
#else
  (void)allowVector;
#endif
  FastColumn(tb, px, from, done, to, sx, sy, near_.data());
  for (int py = from; py <= to; ++py) {
    if (!near_[py - from]) continue;
    RotationOffset o = ExactRotationOffset(px, py, theta_);
    sx[py - from] = o.sx;
    sy[py - from] = o.sy;
  }
}

namespace {

// The four reads and writes of the pair (px, py) with its source offset
// (sx, sy), about the canvas's centre (c1x, c1y) and the turned picture's (c2x, c2y).
template <class Copy>
inline void FourCopies(int c1x, int c1y, int c2x, int c2y, int px, int py, int sx, int sy, Copy copy) {
  copy(c1x + sx, c1y + sy, c2x + px, c2y + py);
  copy(c1x - sx, c1y - sy, c2x - px, c2y - py);
  copy(c1x + sy, c1y - sx, c2x + py, c2y - px);
  copy(c1x - sy, c1y + sx, c2x - py, c2y + px);
}

// The pairs with px or py 0, in the order of the written loop. They are the
// only ones writing on the axes through the centre, several times over, so
// the last write wins only in this order. On the axes the angle is the
// single-precision pi/2 (px = 0) or 0 (py = 0) and the rounded radius the
// other coordinate: each offset is the radius times one cosine or sine,
// exactly as the plain computation makes it.
template <class Pair>
void AxisPairs(int n, double theta, Pair pair) {
  const double up = static_cast<double>(static_cast<float>(HalfPi)) + theta, along = 0.0 + theta;
  const double upCos = std::cos(up), upSin = std::sin(up), alongCos = std::cos(along), alongSin = std::sin(along);
  for (int py = 0; py <= n; ++py)
    pair(0, py, static_cast<int>(RoundHalfEven(py * upCos)), static_cast<int>(RoundHalfEven(py * upSin)));
  for (int px = 1; px <= n; ++px)
    pair(px, 0, static_cast<int>(RoundHalfEven(px * alongCos)), static_cast<int>(RoundHalfEven(px * alongSin)));
}

constexpr int Tile = 32;

inline bool Within(int x, int y, int width, int height) {
  return static_cast<unsigned>(x) < static_cast<unsigned>(width) &&
         static_cast<unsigned>(y) < static_cast<unsigned>(height);
}

// The offsets of the pairs px0..px1 x py0..py1 into sx and sy, Tile to a px;
// returns the largest offset either way.
int TileOffsets(RotationOffsetTable& table, int px0, int px1, int py0, int py1, int* sx, int* sy) {
  int reach = 0;
  for (int px = px0; px <= px1; ++px) {
    int* columnSx = sx + (px - px0) * Tile;
    int* columnSy = sy + (px - px0) * Tile;
    table.offsets(px, py0, py1, columnSx, columnSy);
    for (int i = 0; i <= py1 - py0; ++i) reach = std::max({reach, std::abs(columnSx[i]), std::abs(columnSy[i])});
  }
  return reach;
}

// The canvas, the turned picture and their centres, as RotatePicture sees them.
struct Turn {
  const StoredPixel* src;
  StoredPixel* dst;
  int w, h, tw, th, c1x, c1y, c2x, c2y;

  // A read outside the canvas gives no colour and its write is skipped.
  void copy(int fromX, int fromY, int toX, int toY) const {
    if (!Within(fromX, fromY, w, h) || !Within(toX, toY, tw, th)) return;
    dst[static_cast<std::ptrdiff_t>(toY) * tw + toX] = src[static_cast<std::ptrdiff_t>(fromY) * w + fromX];
  }
  // The same for a pixel no other copy writes, which then keeps the light
  // grey it would have had from the start.
  void copyOrGrey(int fromX, int fromY, int toX, int toY) const {
    if (!Within(toX, toY, tw, th)) return;
    dst[static_cast<std::ptrdiff_t>(toY) * tw + toX] =
        Within(fromX, fromY, w, h) ? src[static_cast<std::ptrdiff_t>(fromY) * w + fromX] : ToStored(Silver);
  }
  void pair(int px, int py, int sx, int sy) const {
    FourCopies(c1x, c1y, c2x, c2y, px, py, sx, sy, [this](int fx, int fy, int tx, int ty) { copy(fx, fy, tx, ty); });
  }
  void pairOffAxes(int px, int py, int sx, int sy) const {
    FourCopies(c1x, c1y, c2x, c2y, px, py, sx, sy,
               [this](int fx, int fy, int tx, int ty) { copyOrGrey(fx, fy, tx, ty); });
  }
  // The largest py whose pair (px, py) still writes inside the turned
  // picture: its copies land at (+-px, +-py) and (+-py, -+px) from the centre.
  int lastRowWithin(int px) const {
    const int alongX = px <= c2x ? c2y : 0, alongY = px <= c2y ? c2x : 0;
    return std::max(alongX, alongY);
  }
};

// The source offsets of every pair off the axes, 1 <= px, py <= n, for one
// angle. A pair's offsets do not depend on the canvas, so the largest table
// worked out so far serves every later rotation of a canvas whose pairs it
// holds, which then only copies. Kept for canvases the window shows (4.8 MB
// at the largest); the batch tool turns a picture once.
struct KeptOffsets {
  double theta;
  int n;
  std::vector<std::int16_t> sx, sy;  // pair (px, py) at (px - 1) * n + py - 1
};
constexpr int LargestKeptReach = 1092;
std::mutex keptLock;
std::shared_ptr<const KeptOffsets> kept;

// Copies the pairs px0..px1 x py0..py1, whose offsets lie at sx and sy, a
// column of py per px, columns `stride` apart.
template <class Offset>
void CopyTile(const Turn& t, int px0, int px1, int py0, int py1, const Offset* sxAll, const Offset* syAll,
              std::ptrdiff_t stride, double theta) {
  const StoredPixel* srcCentre = t.src + static_cast<std::ptrdiff_t>(t.c1y) * t.w + t.c1x;
  StoredPixel* dstCentre = t.dst + static_cast<std::ptrdiff_t>(t.c2y) * t.tw + t.c2x;
  const std::ptrdiff_t w = t.w, tw = t.tw;
  // The sources of the tile after next lie about two tiles' height further
  // along the turned column: asked for while this tile is copied, they are
  // in the cache when their turn comes; no hardware prefetcher foresees a slant.
  const auto stepX = static_cast<int>(std::lround(-2 * Tile * std::sin(theta)));
  const auto stepY = static_cast<int>(std::lround(2 * Tile * std::cos(theta)));
  const std::ptrdiff_t aheadA = stepY * w + stepX, aheadB = stepX * w - stepY;
  const int aheadReach = std::abs(stepX) + std::abs(stepY);
  // No offset reaches further than the pair's rounded distance from the centre.
  const int reach =
      static_cast<int>(RoundEvenSmall(std::sqrt(static_cast<double>(px1) * px1 + static_cast<double>(py1) * py1)));
  // A tile whose sources and destinations all lie inside needs no checks:
  // its four copies then share two source and two destination offsets.
  const int far = std::max(px1, py1);
  const bool inside = t.c1x - reach >= 0 && t.c1x + reach < t.w && t.c1y - reach >= 0 && t.c1y + reach < t.h &&
                      t.c2x - far >= 0 && t.c2x + far < t.tw && t.c2y - far >= 0 && t.c2y + far < t.th;
  const int ahead = reach + aheadReach;
  const bool prefetch =
      inside && t.c1x - ahead >= 0 && t.c1x + ahead < t.w && t.c1y - ahead >= 0 && t.c1y + ahead < t.h;
  for (int px = px0; px <= px1; ++px) {
    const Offset* sx = sxAll + (px - px0) * stride;
    const Offset* sy = syAll + (px - px0) * stride;
    if (!inside) {
      for (int py = py0; py <= py1; ++py) t.pairOffAxes(px, py, sx[py - py0], sy[py - py0]);
      continue;
    }
    if (prefetch)
      for (int py = py0; py <= py1; ++py) {
        const std::ptrdiff_t a = sy[py - py0] * w + sx[py - py0];
        const std::ptrdiff_t b = sx[py - py0] * w - sy[py - py0];
        __builtin_prefetch(srcCentre + a + aheadA);
        __builtin_prefetch(srcCentre - a - aheadA);
        __builtin_prefetch(srcCentre + b + aheadB);
        __builtin_prefetch(srcCentre - b - aheadB);
      }
    for (int py = py0; py <= py1; ++py) {
      const std::ptrdiff_t a = sy[py - py0] * w + sx[py - py0];
      const std::ptrdiff_t b = sx[py - py0] * w - sy[py - py0];
      const std::ptrdiff_t p = py * tw + px;
      const std::ptrdiff_t q = px * tw - py;
      dstCentre[p] = srcCentre[a];
      dstCentre[-p] = srcCentre[-a];
      dstCentre[-q] = srcCentre[-b];
      dstCentre[q] = srcCentre[b];
    }
  }
}

// The pairs px0..px1 x 1..n that write inside the turned picture, a tile at
// a time so the pixels they touch stay in the cache. Each of these pairs
// writes four pixels no other pair writes. Offsets come from `use` when it
// holds them, else they are computed (and stored in `store` when given).
void TurnBand(const Turn& t, RotationOffsetTable& table, int n, int px0, int px1, double theta, const KeptOffsets* use,
              KeptOffsets* store) {
  const int last = std::min(n, t.lastRowWithin(px0));
  int tileSx[Tile * Tile], tileSy[Tile * Tile];
  for (int py0 = 1; py0 <= last; py0 += Tile) {
    const int py1 = std::min(last, py0 + Tile - 1);
    if (use) {
      const std::size_t at = static_cast<std::size_t>(px0 - 1) * use->n + (py0 - 1);
      CopyTile(t, px0, px1, py0, py1, use->sx.data() + at, use->sy.data() + at, use->n, theta);
      continue;
    }
    TileOffsets(table, px0, px1, py0, py1, tileSx, tileSy);
    if (store)
      for (int px = px0; px <= px1; ++px)
        for (int py = py0; py <= py1; ++py) {
          const std::size_t at = static_cast<std::size_t>(px - 1) * n + (py - 1);
          store->sx[at] = static_cast<std::int16_t>(tileSx[(px - px0) * Tile + py - py0]);
          store->sy[at] = static_cast<std::int16_t>(tileSy[(px - px0) * Tile + py - py0]);
        }
    CopyTile(t, px0, px1, py0, py1, tileSx, tileSy, Tile, theta);
  }
}

// The light grey of every pixel no pair off the axes writes: outside the
// square of the pairs' reach, and the axes, which their pairs write over
// one another skipping sources outside the canvas.
void GreyWhereNoPairWrites(Surface& turned, int c2x, int c2y, int n) {
  const StoredPixel grey = ToStored(Silver);
  const int w = turned.width(), h = turned.height();
  const int left = std::clamp(c2x - n, 0, w), right = std::clamp(c2x + n + 1, 0, w);
  for (int y = 0; y < h; ++y) {
    StoredPixel* row = turned.row(y);
    if (y < c2y - n || y > c2y + n || y == c2y) {
      std::fill(row, row + w, grey);
      continue;
    }
    std::fill(row, row + left, grey);
    std::fill(row + right, row + w, grey);
    if (c2x < w) row[c2x] = grey;
  }
}

// Below this many pairs a second thread costs more than it saves.
constexpr long long PairsWorthAThread = 256LL * 256;

}  // namespace

void ForgetKeptRotationOffsets() {
  std::lock_guard<std::mutex> lock(keptLock);
  kept.reset();
}

void RotatePicture(const Surface& canvas, Surface& turned, double theta, Progress& progress) {
  if (turned.width() != canvas.width() || turned.height() != canvas.height() || turned.sharesPixelsWith(canvas))
    turned = Surface::Unfilled(canvas.width(), canvas.height());
  if (canvas.empty()) return;

  const int w = canvas.width(), h = canvas.height();
  const Turn t{canvas.data(),      turned.data(),      w, h, turned.width(), turned.height(), w / 2, h / 2,
               turned.width() / 2, turned.height() / 2};
  const int n = std::max(t.c2x, t.c2y) - 1;
  GreyWhereNoPairWrites(turned, t.c2x, t.c2y, n);
  if (n < 0) return;

  // The axes first: every other pair writes four pixels of its own.
  AxisPairs(n, theta, [&t](int px, int py, int sx, int sy) { t.pair(px, py, sx, sy); });
  progress.report(n == 0 ? 100 : 0);

  std::shared_ptr<const KeptOffsets> use;
  std::shared_ptr<KeptOffsets> store;
  if (n <= LargestKeptReach) {
    std::lock_guard<std::mutex> lock(keptLock);
    if (kept && kept->n >= n && kept->theta == theta) use = kept;
  }
  // Only a canvas whose pairs all write inside it fills the whole table.
  if (!use && n <= LargestKeptReach && std::min(t.c2x, t.c2y) >= n) {
    store = std::make_shared<KeptOffsets>(KeptOffsets{theta, n, {}, {}});
    store->sx.resize(static_cast<std::size_t>(n) * n);
    store->sy.resize(static_cast<std::size_t>(n) * n);
  }

  // The rest in bands of Tile columns of px, as far as a pair writes inside
  // the picture: the work follows the picture's area, not the square of its
  // longer side. The bands touch different pixels, so a second thread takes
  // every other band where there are two processors; progress is still
  // reported px by px, in order, from here.
  const int lastColumn = std::min(t.c2x, t.c2y) > 0 ? n : 0;
  RotationOffsetTable table(theta, lastColumn);
  const int bands = (lastColumn + Tile - 1) / Tile;
  std::vector<std::atomic<bool>> finished(static_cast<std::size_t>(bands));
  auto band = [&](int b, RotationOffsetTable& own) {
    const int px0 = 1 + b * Tile;
    TurnBand(t, own, n, px0, std::min(lastColumn, px0 + Tile - 1), theta, use.get(), store.get());
    finished[b].store(true, std::memory_order_release);
  };
  int reported = 0;  // bands whose progress has been reported
  auto reportFinished = [&] {
    for (; reported < bands && finished[reported].load(std::memory_order_acquire); ++reported)
      for (int px = 1 + reported * Tile; px <= std::min(lastColumn, (reported + 1) * Tile); ++px)
        progress.report(100 * px / n);
  };

  std::thread helper;
  const long long pairs = static_cast<long long>(lastColumn) * n;
  const bool share = pairs >= PairsWorthAThread && std::thread::hardware_concurrency() >= 2;
  if (share) {
    try {
      helper = std::thread([&] {
        std::optional<RotationOffsetTable> own;
        if (!use) own.emplace(theta, lastColumn);
        for (int b = 1; b < bands; b += 2) band(b, use ? table : *own);
      });
    } catch (const std::system_error&) {
      // No second thread to be had: this one does every band.
    }
  }
  const int stride = helper.joinable() ? 2 : 1;
  for (int b = 0; b < bands; b += stride) {
    band(b, table);
    reportFinished();
  }
  if (helper.joinable()) helper.join();
  reportFinished();
  if (lastColumn < n) progress.report(100);
  if (store) {
    std::lock_guard<std::mutex> lock(keptLock);
    if (!kept || kept->theta != theta || kept->n < store->n) kept = std::move(store);
  }
}

TurnedRows::TurnedRows(const Surface& canvas, double theta)
    : src_(canvas.data()),
      w_(canvas.width()),
      h_(canvas.height()),
      cx_(w_ / 2),
      cy_(h_ / 2),
      n_(std::max(cx_, cy_) - 1),
      theta_(theta),
      middle_(w_, ToStored(Silver)),
      centreColumn_(h_, ToStored(Silver)) {
  if (n_ < 0) return;
  auto copy = [this](int fromX, int fromY, int toX, int toY) {
    if (!Within(fromX, fromY, w_, h_)) return;
    const StoredPixel p = src_[static_cast<std::ptrdiff_t>(fromY) * w_ + fromX];
    if (toY == cy_ && static_cast<unsigned>(toX) < static_cast<unsigned>(w_)) middle_[toX] = p;
    if (toX == cx_ && static_cast<unsigned>(toY) < static_cast<unsigned>(h_)) centreColumn_[toY] = p;
  };
  AxisPairs(n_, theta, [&](int px, int py, int sx, int sy) { FourCopies(cx_, cy_, cx_, cy_, px, py, sx, sy, copy); });
}

void TurnedRows::rowsAround(RotationOffsetTable& table, int a, int b, StoredPixel* below, StoredPixel* above) const {
  const std::ptrdiff_t w = w_;
  const int rows = b - a + 1;
  const StoredPixel silver = ToStored(Silver);
  // What no pair off the axes writes: the columns beyond the reach, the
  // centre column, and rows beyond the reach.
  for (int i = 0; i < rows; ++i)
    for (auto [row, dy] : {std::pair{below + i * w, a + i}, std::pair{above + (rows - 1 - i) * w, -(a + i)}}) {
      if (std::abs(dy) > n_) {
        std::fill(row, row + w, silver);
        continue;
      }
      std::fill(row, row + std::clamp<std::ptrdiff_t>(cx_ - n_, 0, w), silver);
      std::fill(row + std::clamp<std::ptrdiff_t>(cx_ + n_ + 1, 0, w), row + w, silver);
      if (cx_ < w_)
        row[cx_] = static_cast<unsigned>(cy_ + dy) < static_cast<unsigned>(h_) ? centreColumn_[cy_ + dy] : silver;
    }

  auto at = [this, silver](int x, int y) {
    return Within(x, y, w_, h_) ? src_[static_cast<std::ptrdiff_t>(y) * w_ + x] : silver;
  };
  auto inside = [this](int reach) {
    return cx_ - reach >= 0 && cx_ + reach < w_ && cy_ - reach >= 0 && cy_ + reach < h_;
  };
  const StoredPixel* srcCentre = src_ + static_cast<std::ptrdiff_t>(cy_) * w + cx_;
  // Tiles follow one another along px: two tiles on, a source lies this far
  // along the turned row (for pairs (|dx|, |dy|)) or column (for (|dy|, |dx|)).
  // Asked for now, it is in the cache when its turn comes.
  const int stepCos = static_cast<int>(std::lround(2 * Tile * std::cos(theta_)));
  const int stepSin = static_cast<int>(std::lround(2 * Tile * std::sin(theta_)));
  const std::ptrdiff_t aheadRow = stepSin * w + stepCos, aheadColumn = -stepSin * w - stepCos;
  const int aheadReach = std::abs(stepCos) + std::abs(stepSin);

  int sx[Tile * Tile], sy[Tile * Tile];
  const int lastColumn = std::min(n_, cx_);  // pairs beyond it would write left of the picture
  for (int q0 = a; q0 <= std::min(b, n_); q0 += Tile) {
    const int q1 = std::min({b, n_, q0 + Tile - 1});
    for (int p0 = 1; p0 <= lastColumn; p0 += Tile) {
      const int p1 = std::min(lastColumn, p0 + Tile - 1);
      const bool rightFits = cx_ + p1 < w_;

      // (px, py) = (|dx|, |dy|): the pixels right of the centre below it and left of it above.
      int reach = TileOffsets(table, p0, p1, q0, q1, sx, sy);
      bool fast = rightFits && inside(reach), prefetch = rightFits && inside(reach + aheadReach);
      for (int py = q0; py <= q1; ++py)  // along the rows: the sources run along a turned row too
        for (int px = p0; px <= p1; ++px) {
          const int i = (px - p0) * Tile + (py - q0);
          StoredPixel* right = below + (py - a) * w + cx_ + px;
          StoredPixel* left = above + (b - py) * w + cx_ - px;
          if (fast) {
            const std::ptrdiff_t offset = sy[i] * w + sx[i];
            if (prefetch) {
              __builtin_prefetch(srcCentre + offset + aheadRow);
              __builtin_prefetch(srcCentre - offset - aheadRow);
            }
            *right = srcCentre[offset];
            *left = srcCentre[-offset];
          } else {
            if (cx_ + px < w_) *right = at(cx_ + sx[i], cy_ + sy[i]);
            *left = at(cx_ - sx[i], cy_ - sy[i]);
          }
        }

      // (px, py) = (|dy|, |dx|): the pixels right of the centre above it and left of it below.
      reach = TileOffsets(table, q0, q1, p0, p1, sx, sy);
      fast = rightFits && inside(reach), prefetch = rightFits && inside(reach + aheadReach);
      for (int px = q0; px <= q1; ++px)
        for (int py = p0; py <= p1; ++py) {
          const int i = (px - q0) * Tile + (py - p0);
          StoredPixel* right = above + (b - px) * w + cx_ + py;
          StoredPixel* left = below + (px - a) * w + cx_ - py;
          if (fast) {
            const std::ptrdiff_t offset = sx[i] * w - sy[i];
            if (prefetch) {
              __builtin_prefetch(srcCentre - offset - aheadColumn);
              __builtin_prefetch(srcCentre + offset + aheadColumn);
            }
            *right = srcCentre[-offset];
            *left = srcCentre[offset];
          } else {
            if (cx_ + py < w_) *right = at(cx_ + sy[i], cy_ - sx[i]);
            *left = at(cx_ - sy[i], cy_ + sx[i]);
          }
        }
    }
  }
}

}  // namespace ink
