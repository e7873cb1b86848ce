// SPDX-License-Identifier: GPL-3.0-or-later
// The picture box's pen operations: Line, Circle and PSet over the raster rules.
#include <cmath>
#include <numbers>

#include "surface/Numbers.h"
#include "surface/PictureBox.h"
#include "surface/Raster.h"

namespace ink {

namespace {

// Fractional pixel coordinates fall on the nearest pixel, halves to even.
double Whole(double v) { return static_cast<double>(RoundHalfEven(v)); }

bool Finite(double a, double b, double c = 0, double d = 0) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

bool NearWhole(double v) { return std::fabs(v - std::nearbyint(v)) < 1e-6; }

// An ellipse drawn in a box an even number of pixels across (the ellipse
// tool's box with an odd w or h) has its centre half-way between two pixels
// and its edges on whole pixels: it keeps that centre, so that it reaches
// both edges. Any other centre falls on the nearest pixel. True when the
// centre was kept.
bool PlaceEllipseAxis(double& centre, double& semiAxis) {
  const double half = std::floor(centre) + 0.5;
  if (NearWhole(centre - semiAxis) && std::fabs(centre - half) < 1e-6) {
    const double edge = std::nearbyint(centre - semiAxis);
    centre = half;
    semiAxis = half - edge;
    return true;
  }
  centre = Whole(centre);
  return false;
}

}  // namespace

void PictureBox::drawPenLine(double px1, double py1, double px2, double py2, ColourValue colour) {
  const raster::DashPattern* dash = DrawWidth <= 1 ? raster::DashFor(DrawStyle) : nullptr;
  if (!dash) {
    markDirty(raster::LineOfWidth(image_, px1, py1, px2, py2, DrawWidth, colour));
    endDashRun();
    return;
  }
  if (px1 == px2 && py1 == py2) {  // a line of no length is always one dot
    markDirty(raster::Dot(image_, px1, py1, 1, colour));
    endPaint_.reset();
    return;
  }
  long long phase = 0;
  if (dashOpen_ && dashStyle_ == DrawStyle && dashEndX_ == px1 && dashEndY_ == py1) {
    phase = dashPhase_;
    // The stroke goes on: its last end, painted outside the pattern, is the
    // pattern's again (unless something else painted it since).
    if (endPaint_ && image_.pixel(endPaint_->x, endPaint_->y) == endPaint_->painted) {
      image_.setPixel(endPaint_->x, endPaint_->y, endPaint_->before);
      markDirty({endPaint_->x, endPaint_->y, 1, 1});
    }
  }
  endPaint_.reset();
  markDirty(raster::ThinLine(image_, px1, py1, px2, py2, colour, dash, phase));
  const long long steps = raster::LineSteps(px1, py1, px2, py2);
  dashOpen_ = true;
  dashStyle_ = DrawStyle;
  dashPhase_ = (phase + steps % dash->period) % dash->period;
  dashEndX_ = px2;
  dashEndY_ = py2;
  // End points are painted whatever the pattern says there.
  if (!dash->on(dashPhase_) && px2 >= 0 && py2 >= 0 && px2 < image_.width() && py2 < image_.height()) {
    const int x = static_cast<int>(px2), y = static_cast<int>(py2);
    const ColourValue before = image_.pixel(x, y);
    image_.setPixel(x, y, colour);
    endPaint_ = EndPaint{x, y, before, image_.pixel(x, y)};
    markDirty({x, y, 1, 1});
  }
}

void PictureBox::Line(int flags, double x1, double y1, double x2, double y2, ColourValue colour) {
  if (!(flags & LineFirstPoint)) {
    x1 = CurrentX;
    y1 = CurrentY;
  }
  const ColourValue c = (flags & LineColour) ? colour : ForeColor;
  CurrentX = x2;
  CurrentY = y2;
  double px1 = toPixelX(x1), py1 = toPixelY(y1), px2 = toPixelX(x2), py2 = toPixelY(y2);
  if (!Finite(px1, py1, px2, py2)) return;
  px1 = Whole(px1), py1 = Whole(py1), px2 = Whole(px2), py2 = Whole(py2);

  if (flags & LineFilled) {
    markDirty(raster::FillBox(image_, px1, py1, px2, py2, {c, FillSolid}));
    endDashRun();
  } else if (flags & LineOutline) {
    if (FillStyle != FillTransparent) markDirty(raster::FillBox(image_, px1, py1, px2, py2, {FillColor, FillStyle}));
    const raster::DashPattern* dash = DrawWidth <= 1 ? raster::DashFor(DrawStyle) : nullptr;
    markDirty(raster::BoxOutline(image_, px1, py1, px2, py2, DrawWidth, c, dash));
    endDashRun();
  } else {
    drawPenLine(px1, py1, px2, py2, c);
  }
}

void PictureBox::Circle(int flags, double x, double y, double radius, ColourValue colour, double start, double end,
                        double aspect) {
  const ColourValue c = (flags & CircleColour) ? colour : ForeColor;
  CurrentX = x;
  CurrentY = y;
  endDashRun();
  double cx = toPixelX(x), cy = toPixelY(y);
  if (!Finite(cx, cy, radius) || radius < 0) return;

  // The radius is the horizontal semi-axis when the ellipse is wider than tall,
  // else the vertical one. It is measured in horizontal units and the aspect
  // applies in pixels, so aspect 1 is round on screen whatever the scale.
  // A missing or unusable aspect draws a circle.
  if (!(flags & CircleAspect) || std::isnan(aspect)) aspect = 1;
  aspect = std::fabs(aspect);
  const double r = std::fabs(pixelLengthX(radius));
  if (!std::isfinite(r)) return;
  raster::Ellipse e{cx, cy, r, r};
  if (aspect < 1)
    e.b = r * aspect;
  else
    e.a = std::isinf(aspect) ? 0 : r / aspect;
  e.evenAcross = PlaceEllipseAxis(e.cx, e.a);
  PlaceEllipseAxis(e.cy, e.b);
  cx = Whole(cx), cy = Whole(cy);  // where an arc's radii start

  const raster::DashPattern* dash = DrawWidth <= 1 ? raster::DashFor(DrawStyle) : nullptr;
  const bool isArc = flags & (CircleStart | CircleEnd);
  if (!isArc) {
    if (FillStyle != FillTransparent) markDirty(raster::FillEllipse(image_, e, {FillColor, FillStyle}));
    if (dash)
      markDirty(raster::EllipseArc(image_, e, DrawWidth, c, 0, 0, true, dash));
    else
      markDirty(raster::EllipseOutline(image_, e, DrawWidth, c));
    return;
  }

  constexpr double turn = 2 * std::numbers::pi;
  double from = (flags & CircleStart) ? start : 0;
  double to = (flags & CircleEnd) ? end : turn;
  if (!Finite(from, to)) return;
  // A negative angle asks for the radius to that end of the arc as well.
  auto radiusTo = [&](double angle) {
    double cs = std::cos(angle), sn = std::sin(angle);
    double denom = std::hypot(e.b * cs, e.a * sn);
    double reach = denom == 0 ? 0 : e.a * e.b / denom;
    drawPenLine(cx, cy, Whole(cx + reach * cs), Whole(cy - reach * sn), c);
    endDashRun();
  };
  if (from < 0) {
    from = -from;
    radiusTo(from);
  }
  if (to < 0) {
    to = -to;
    radiusTo(to);
  }
  const bool full = std::fabs(to - from) >= turn - 1e-9;
  markDirty(raster::EllipseArc(image_, e, DrawWidth, c, from, to, full, dash));
}

void PictureBox::PSet(double x, double y, ColourValue colour) {
  CurrentX = x;
  CurrentY = y;
  double px = toPixelX(x), py = toPixelY(y);
  if (!Finite(px, py)) return;
  markDirty(raster::Dot(image_, Whole(px), Whole(py), DrawWidth, colour));
}

}  // namespace ink
