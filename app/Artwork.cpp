// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/StampPictures.h"

namespace ink {

namespace {

using Painter = std::function<void(QPainter&)>;

// Paints the program's pictures from shapes instead of loading image files. Icons are designs on a
// 24 x 24 grid: a painting function receives a painter already scaled to that grid, and MakeIcon
// runs it once for each pixel density. Toolbox buttons choose their design in PaintTool, which
// hands balloons and borders to StampIcon. Painter state carries over from one call to the next,
// so a design sets its pen and brush before the shapes that need them. The swap picture, line
// samples and colour chart skip the grid and work directly in image pixels.
const QColor Ink(30, 30, 30);
const QColor Paper(255, 255, 255);
const QColor Wood(222, 170, 80);
const QColor Steel(150, 160, 170);
const QColor Blue(40, 100, 200);
const QColor Red(210, 40, 40);
const QColor Green(40, 160, 60);
const QColor Yellow(245, 205, 40);

// Paints a 24 x 24 design over the whole of a device `size` logical pixels wide.
void PaintDesign(QPaintDevice& device, int size, const Painter& paint) {
  QPainter p(&device);
  p.setRenderHint(QPainter::Antialiasing);
  // Dividing by 24.0 keeps the fraction: a 20-pixel icon gets a factor of 0.83, where whole-number
  // division would give 0 and an empty picture.
  p.scale(size / 24.0, size / 24.0);
  paint(p);
}

// The design as a crisp pixmap for each device pixel ratio.
QIcon MakeIcon(int size, const Painter& paint) {
  QIcon icon;
  // A 20-pixel icon yields pixmaps of 20, 40 and 60 device pixels, from which QIcon picks the one
  // that suits the screen.
  for (int ratio : {1, 2, 3}) {
    QPixmap pixmap(size * ratio, size * ratio);
    // Must come before painting: with the ratio set, the painter's coordinates still span `size`
    // logical pixels, which is why PaintDesign gets `size` and not size * ratio.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined, so it is cleared before a design that leaves gaps is
    // painted on it.
    pixmap.fill(Qt::transparent);
    PaintDesign(pixmap, size, paint);
    icon.addPixmap(pixmap);
  }
  return icon;
}

// The width is in grid units and shrinks or grows with the icon: 1.5 comes out as 1.25 logical
// pixels on a 20-pixel button.
QPen Pen(const QColor& c, double w = 1.5) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The sheet's outline cuts off the top right corner, and the separate open line draws the fold
// inside that cut.
void Page(QPainter& p) {
  QPolygonF sheet({{5, 2}, {15, 2}, {20, 7}, {20, 22}, {5, 22}});
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Paper);
  p.drawPolygon(sheet);
  p.drawPolyline(QPolygonF({{15, 2}, {15, 7}, {20, 7}}));
}

// Drawn lying along the x axis around the origin, then turned by -45 degrees, which puts the point
// (-10, 0) at about (5, 19), the lower left. Saving and restoring gives the caller back its
// transform, pen and brush.
void Pencil(QPainter& p) {
  p.save();
  p.translate(12, 12);
  p.rotate(-45);
  p.setPen(Pen(Ink, 1));
  p.setBrush(Yellow);
  p.drawRect(QRectF(-5, -2.5, 12, 5));
  p.setBrush(QColor(240, 150, 150));
  p.drawRect(QRectF(7, -2.5, 3, 5));
  p.setBrush(Wood);
  p.drawPolygon(QPolygonF({{-5, -2.5}, {-10, 0}, {-5, 2.5}}));
  p.setBrush(Ink);
  p.drawPolygon(QPolygonF({{-8, -1}, {-10, 0}, {-8, 1}}));
  p.restore();
}

// Uses the same tilted frame as Pencil. The two bristle curves mirror each other across the axis
// and meet at (-11, 0); they are painted last, over the edge of the metal band.
void Brush(QPainter& p) {
  p.save();
  p.translate(12, 12);
  p.rotate(-45);
  p.setPen(Pen(Ink, 1));
  p.setBrush(Wood);
  p.drawRoundedRect(QRectF(0, -1.8, 11, 3.6), 1.5, 1.5);
  p.setBrush(Steel);
  p.drawRect(QRectF(-3, -2.2, 3, 4.4));
  QPainterPath bristles;
  bristles.moveTo(-3, -2.5);
  bristles.cubicTo(-7, -3, -9, -1, -11, 0);
  bristles.cubicTo(-9, 1, -7, 3, -3, 2.5);
  bristles.closeSubpath();
  p.setBrush(Red);
  p.drawPath(bristles);
  p.restore();
}

// The two directions are mirror images, each x becoming 24 - x (the head's tip 3 becomes 21), so a
// change to one side's points needs the same change on the other. The shaft has no brush, since
// filling an open curve would close it into a solid shape; the head has no pen, which would make
// it fatter.
void Arrow(QPainter& p, bool left) {
  QPainterPath path;
  if (left) {
    path.moveTo(18, 18);
    path.cubicTo(20, 10, 14, 6, 6, 9);
  } else {
    path.moveTo(6, 18);
    path.cubicTo(4, 10, 10, 6, 18, 9);
  }
  p.setPen(Pen(Blue, 2.2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(Blue);
  if (left)
    p.drawPolygon(QPolygonF({{3, 10}, {9, 4}, {10, 13}}));
  else
    p.drawPolygon(QPolygonF({{21, 10}, {15, 4}, {14, 13}}));
}

void Scissors(QPainter& p) {
  p.setPen(Pen(Ink, 1.6));
  p.drawLine(QPointF(6, 3), QPointF(15, 15));
  p.drawLine(QPointF(18, 3), QPointF(9, 15));
  p.setBrush(Qt::NoBrush);
  p.setPen(Pen(Red, 1.8));
  p.drawEllipse(QPointF(7, 18), 3, 3);
  p.drawEllipse(QPointF(17, 18), 3, 3);
}

// Painted from back to front: the white sheet covers a corner of the tinted one, and the text
// lines come last.
void TwoPages(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(QColor(220, 230, 245));
  p.drawRect(QRectF(3, 3, 11, 14));
  p.setBrush(Paper);
  p.drawRect(QRectF(9, 7, 11, 14));
  p.setPen(Pen(Steel, 1));
  for (double y : {11.0, 14.0, 17.0}) p.drawLine(QPointF(11, y), QPointF(18, y));
}

// The clip comes last because it overlaps the board's top edge: it spans y 2 to 6 and the board
// starts at 4.
void Clipboard(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Wood);
  p.drawRoundedRect(QRectF(4, 4, 16, 18), 2, 2);
  p.setBrush(Paper);
  p.drawRect(QRectF(7, 7, 10, 12));
  p.setBrush(Steel);
  p.drawRoundedRect(QRectF(8, 2, 8, 4), 1, 1);
}

void Camera(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Steel);
  p.drawRoundedRect(QRectF(2, 7, 20, 13), 2, 2);
  p.drawRect(QRectF(8, 4, 8, 3));
  p.setBrush(QColor(60, 70, 90));
  p.drawEllipse(QPointF(12, 13.5), 4.5, 4.5);
  p.setBrush(QColor(150, 190, 240));
  p.drawEllipse(QPointF(12, 13.5), 2, 2);
}

// A stamp button shows its stamp: the same shapes as the stamp's picture,
// scaled into the button with a pen that stays legible. Larger balloons fill
// more of the button.
void StampIcon(QPainter& p, int stamp) {
  const StampDesign& d = StampDesignOf(stamp);
  const bool balloon = d.kind == StampKind::Speech || d.kind == StampKind::Thought;
  // Room is the length in grid units given to the stamp's longer side. For balloons it follows the
  // index modulo 3: 18.72, 21.36 and 24 units for remainders 0, 1 and 2. Frames get 22.
  const double room = balloon ? 24.0 * (0.78 + 0.11 * (stamp % 3)) : 22.0;
  // One factor for both directions keeps the stamp's proportions, and the origin centres the
  // result. A frame of 100 x 50 gets 22 / 100 = 0.22, covers 22 x 11 units and starts at (1, 6.5).
  // The longer side must be above zero.
  const double scale = room / std::max(d.width, d.height);
  const QPointF origin((24 - d.width * scale) / 2, (24 - d.height * scale) / 2);
  // Converts a position in the stamp to grid units. Lengths must be multiplied by `scale` alone,
  // since this also adds the origin.
  auto at = [&](double x, double y) { return origin + QPointF(x * scale, y * scale); };
  auto oval = [&](const StampOval& o) { return QRectF(at(o.cx - o.a, o.cy - o.b), at(o.cx + o.a, o.cy + o.b)); };
  p.setBrush(Paper);
  switch (d.kind) {
    case StampKind::Speech: {
      QPainterPath body;
      body.addEllipse(oval(d.oval));
      QPainterPath tail;
      tail.addPolygon(QPolygonF({at(d.tail[0].first, d.tail[0].second), at(d.tail[1].first, d.tail[1].second),
                                 at(d.tail[2].first, d.tail[2].second)}));
      tail.closeSubpath();
      p.setPen(Pen(Ink, 1.4));
      // Uniting the two shapes removes the line where the tail enters the oval, which drawing them
      // one after the other would leave visible.
      p.drawPath(body.united(tail));
      break;
    }
    case StampKind::Thought:
      p.setPen(Pen(Ink, 1.4));
      p.drawEllipse(oval(d.oval));
      p.setPen(Pen(Ink, 1.0));
      for (const StampOval& bubble : d.bubbles) {
        // At button size the small circles would vanish: they keep a visible radius.
        QRectF circle = oval(bubble);
        // The first circle is recognised by its address, so the loop has to go by reference; a
        // copy would never match. A circle of radius 1 is raised to 1.9 if it is first and to 1.3
        // otherwise.
        double r = std::max(circle.width() / 2, &bubble == &d.bubbles[0] ? 1.9 : 1.3);
        p.drawEllipse(circle.center(), r, r);
      }
      break;
    case StampKind::PlainFrame:
    case StampKind::DoubleFrame: {
      p.setPen(Qt::NoPen);
      // Fills the whole stamp area with white, without an outline, before the border lines go on
      // top.
      p.drawRect(QRectF(at(0, 0), at(d.width, d.height)));
      p.setBrush(Qt::NoBrush);
      const bool single = d.boxes.size() == 1;
      for (std::size_t i = 0; i < d.boxes.size(); ++i) {
        const auto& [box, width] = d.boxes[i];
        // Pen widths are in grid units: 2.2 for a lone line, 1.4 for the first line of several and
        // 1.0 for those after it.
        double pen = single ? 2.2 : (i == 0 ? 1.4 : 1.0);
        // The stamp's line lies inside its box; at button size the lines of a
        // double frame keep a visible gap.
        double inset = pen / 2 / scale + (i == 0 ? 0 : 2.0 / scale);
        // Square caps and mitred joins keep the frame's corners sharp; the pen from Pen() would
        // round them.
        p.setPen(QPen(Ink, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Boxes are in stamp pixels and pens in grid units, hence the division by `scale` in the
        // inset. At a scale of 0.22 the first line moves in by 0.7 / 0.22, about 3.2 stamp pixels,
        // and a later one by (0.5 + 2) / 0.22, about 11.4. The + 1 takes in the box's last column
        // and row.
        p.drawRect(QRectF(at(box[0] + inset, box[1] + inset), at(box[2] + 1 - inset, box[3] + 1 - inset)));
      }
      break;
    }
    case StampKind::RoughFrame:
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(at(0, 0), at(d.width, d.height)));
      p.setPen(Pen(Ink, 1.5));
      for (const auto& stroke : RoughFrameStrokes()) {
        // The wobble of a few pixels would be lost at button size, so the
        // icon draws it larger: each point's distance from the straight side grows.
        const StampPoint first = stroke.front(), last = stroke.back();
        const double ux = last.first - first.first, uy = last.second - first.second;
        // length2 is the squared distance between the stroke's ends and a divisor below, so the
        // ends must differ. `at` multiplies by `scale` again, which leaves 0.27 grid units for
        // each stamp pixel of wobble at any stamp size.
        const double length2 = ux * ux + uy * uy, grow = 0.27 / scale;
        QPolygonF line;
        for (const StampPoint& point : stroke) {
          // t is how far along the straight side the point's foot lies, 0 at the first end and 1
          // at the last. On a side from (0, 0) to (100, 0), the point (50, 3) gives t = 0.5 and
          // the foot (50, 0); its offset of 3 is then drawn as 0.81 grid units.
          double t = ((point.first - first.first) * ux + (point.second - first.second) * uy) / length2;
          double sx = first.first + t * ux, sy = first.second + t * uy;
          line << at(sx + (point.first - sx) * grow, sy + (point.second - sy) * grow);
        }
        p.drawPolyline(line);
      }
      break;
  }
}

// Expects a fresh painter on the 24-unit grid. A button without a case draws nothing, and its icon
// stays fully transparent.
void PaintTool(QPainter& p, ToolboxButton button) {
  switch (button) {
    case ToolboxButton::NewPicture:  // new picture
      Page(p);
      p.setPen(Pen(Green, 2));
      p.drawLine(QPointF(9, 15), QPointF(16, 15));
      p.drawLine(QPointF(12.5, 11.5), QPointF(12.5, 18.5));
      break;
    case ToolboxButton::OpenPicture:  // open
      p.setPen(Pen(Ink, 1.2));
      p.setBrush(QColor(230, 190, 90));
      p.drawPolygon(QPolygonF({{2, 6}, {9, 6}, {11, 8}, {20, 8}, {20, 20}, {2, 20}}));
      p.setBrush(Yellow);
      p.drawPolygon(QPolygonF({{5, 11}, {23, 11}, {20, 20}, {2, 20}}));
      break;
    case ToolboxButton::SavePicture:  // save
      p.setPen(Pen(Ink, 1.2));
      p.setBrush(Blue);
      p.drawPolygon(QPolygonF({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}));
      p.setBrush(Paper);
      p.drawRect(QRectF(6, 3, 11, 7));
      p.setBrush(Steel);
      p.drawRect(QRectF(7, 14, 10, 7));
      break;
    case ToolboxButton::PrintPicture:  // print
      p.setPen(Pen(Ink, 1.2));
      p.setBrush(Paper);
      p.drawRect(QRectF(7, 2, 10, 8));
      p.setBrush(Steel);
      p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
      p.setBrush(Paper);
      p.drawRect(QRectF(7, 14, 10, 8));
      p.setBrush(Green);
      p.drawEllipse(QPointF(18.5, 12), 1, 1);
      break;
    case ToolboxButton::Pencil: Pencil(p); break;
    case ToolboxButton::Brush: Brush(p); break;
    case ToolboxButton::Smudge: {  // smudge: a stroke smeared into a tail
      // The gradient runs between x 3 and 21, the same span as the smear, so the stroke goes from
      // nearly clear on the left to solid ink on the right. Move both together.
      QLinearGradient fade(3, 0, 21, 0);
      fade.setColorAt(0, QColor(30, 30, 30, 30));
      fade.setColorAt(1, Ink);
      p.setPen(Qt::NoPen);
      p.setBrush(fade);
      QPainterPath smear;
      smear.moveTo(3, 14);
      smear.cubicTo(8, 6, 14, 20, 21, 9);
      smear.lineTo(21, 15);
      smear.cubicTo(14, 24, 8, 12, 3, 18);
      smear.closeSubpath();
      p.drawPath(smear);
      p.setPen(Pen(QColor(200, 150, 120), 1));
      p.setBrush(QColor(245, 205, 180));
      p.drawRoundedRect(QRectF(13, 2, 6, 10), 3, 3);
      break;
    }
    case ToolboxButton::FillRegion: {  // fill: a tipped bucket pouring paint
      p.save();
      p.translate(10, 11);
      p.rotate(-30);
      p.setPen(Pen(Ink, 1.2));
      p.setBrush(Steel);
      p.drawPolygon(QPolygonF({{-6, -6}, {6, -6}, {5, 7}, {-5, 7}}));
      p.setBrush(Blue);
      p.drawEllipse(QPointF(0, -6), 6, 2);
      // Ends the tilt before the drop is drawn, whose points are plain grid positions.
      p.restore();
      p.setPen(Qt::NoPen);
      p.setBrush(Blue);
      QPainterPath drop;
      drop.moveTo(17, 6);
      drop.cubicTo(21, 12, 22, 16, 19, 19);
      // The last curve ends at the starting point (17, 6), so the outline is closed without
      // closeSubpath.
      drop.cubicTo(16, 21, 15, 16, 17, 6);
      p.drawPath(drop);
      break;
    }
    case ToolboxButton::StealColour: {  // steal colour: a pipette
      p.save();
      p.translate(12, 12);
      // Drawn upright and turned clockwise by 45 degrees, which brings the tip at (0, 11) to about
      // (4, 20), the lower left.
      p.rotate(45);
      p.setPen(Pen(Ink, 1));
      p.setBrush(QColor(60, 60, 60));
      p.drawRoundedRect(QRectF(-3, -11, 6, 6), 2, 2);
      p.setBrush(QColor(200, 225, 240));
      p.drawRect(QRectF(-2, -5, 4, 11));
      p.setBrush(Red);
      p.drawRect(QRectF(-2, 1, 4, 5));
      p.drawPolygon(QPolygonF({{-1, 6}, {1, 6}, {0, 11}}));
      p.restore();
      break;
    }
    case ToolboxButton::DrawLine:  // line
      p.setPen(Pen(Ink, 2));
      p.drawLine(QPointF(4, 20), QPointF(20, 4));
      p.setBrush(Blue);
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(4, 20), 2, 2);
      p.drawEllipse(QPointF(20, 4), 2, 2);
      break;
    case ToolboxButton::DrawEllipse:  // ellipse
      p.setPen(Pen(Ink, 2));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(2, 6, 20, 12));
      break;
    case ToolboxButton::DrawRectangle:  // rectangle
      p.setPen(Pen(Ink, 2));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(3, 5, 18, 14));
      break;
    case ToolboxButton::CloneTool:  // clone: source marker, arrow, copy
      p.setPen(Pen(Ink, 1.2));
      p.setBrush(Green);
      p.drawEllipse(QPointF(7, 7), 4, 4);
      // Repeats the channels of Green with an alpha of 140 to make the copy look fainter than its
      // source; a change to Green has to be made here too.
      p.setBrush(QColor(40, 160, 60, 140));
      p.drawEllipse(QPointF(17, 17), 4, 4);
      p.setPen(QPen(Ink, 1, Qt::DashLine));
      p.drawLine(QPointF(10, 10), QPointF(14, 14));
      p.setPen(Pen(Ink, 1));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(5, 5, 4, 4));
      break;
    case ToolboxButton::InsertText: {  // text
      QFont font(QStringLiteral("DejaVu Serif"));
      // A pixel size is scaled by the painter like any shape, so the letter keeps its share of the
      // grid. A point size would also depend on the device's resolution.
      font.setPixelSize(20);
      font.setBold(true);
      p.setFont(font);
      p.setPen(Ink);
      p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
      break;
    }
    case ToolboxButton::ZoomWindow:  // zoom
      p.setPen(Pen(Ink, 1.6));
      p.setBrush(QColor(200, 225, 250));
      p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
      p.setPen(Pen(Wood.darker(130), 3.2));
      // The lens edge crosses the diagonal at 10 + 6.5 * 0.707, about 14.6, so a handle starting
      // at 15 touches it.
      p.drawLine(QPointF(15, 15), QPointF(21, 21));
      p.setPen(Pen(Ink, 1.4));
      p.drawLine(QPointF(7, 10), QPointF(13, 10));
      p.drawLine(QPointF(10, 7), QPointF(10, 13));
      break;
    case ToolboxButton::SelectColour:  // select colour: three overlapping colour discs
      p.setPen(Pen(Ink, 0.8));
      // An alpha of 220 lets the discs beneath show faintly where they overlap.
      p.setBrush(QColor(230, 40, 40, 220));
      p.drawEllipse(QPointF(9, 9), 6, 6);
      p.setBrush(QColor(40, 180, 60, 220));
      p.drawEllipse(QPointF(15, 9), 6, 6);
      p.setBrush(QColor(40, 90, 230, 220));
      p.drawEllipse(QPointF(12, 15), 6, 6);
      break;
    case ToolboxButton::Undo: Arrow(p, true); break;
    case ToolboxButton::Redo: Arrow(p, false); break;
    case ToolboxButton::Polygon: {  // polygon
      QPolygonF hexagon;
      // Corners lie every 60 degrees on a circle of radius 9 around (12, 12), starting at (21,
      // 12); with k = 3 opposite at (3, 12), the hexagon stands on a flat side.
      for (int k = 0; k < 6; ++k) hexagon << QPointF(12 + 9 * std::cos(k * M_PI / 3), 12 + 9 * std::sin(k * M_PI / 3));
      p.setPen(Pen(Ink, 1.8));
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(hexagon);
      break;
    }
    case ToolboxButton::SelectArea:  // select area
      p.setPen(QPen(Ink, 1.4, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRect(QRectF(3, 4, 18, 15));
      p.setPen(Pen(Blue, 1.4));
      p.drawLine(QPointF(1, 4), QPointF(6, 4));
      p.drawLine(QPointF(3, 1), QPointF(3, 7));
      break;
    case ToolboxButton::SprayCan: {  // spray can with a mist of dots
      p.setPen(Pen(Ink, 1.1));
      p.setBrush(Red);
      p.drawRoundedRect(QRectF(3, 9, 8, 13), 2, 2);
      p.setBrush(Steel);
      p.drawRect(QRectF(5, 6, 4, 3));
      p.setPen(Qt::NoPen);
      p.setBrush(Ink);
      const double mist[][2] = {{14, 4},  {17, 6},  {20, 3},  {15, 8},  {19, 9},  {22, 7},
                                {13, 11}, {17, 12}, {21, 12}, {16, 15}, {20, 16}, {18, 2}};
      for (auto& d : mist) p.drawEllipse(QPointF(d[0], d[1]), 0.9, 0.9);
      break;
    }
    case ToolboxButton::Stipple: {  // stipple: dots of several sizes
      p.setPen(Qt::NoPen);
      p.setBrush(Ink);
      // Each entry is a centre x, a centre y and a radius.
      const double dots[][3] = {{5, 5, 1.6},   {11, 4, 1.2}, {18, 6, 1.8},  {7, 11, 1.2},  {14, 10, 1.7},
                                {20, 13, 1.1}, {4, 17, 1.5}, {10, 18, 1.9}, {16, 17, 1.2}, {21, 20, 1.5}};
      for (auto& d : dots) p.drawEllipse(QPointF(d[0], d[1]), d[2], d[2]);
      break;
    }
    case ToolboxButton::Trace: {  // trace: a see-through sheet over a drawing
      p.setPen(Pen(Ink, 1.6));
      // No brush has been set yet: the circle is hollow because a new QPainter starts without one.
      p.drawEllipse(QPointF(10, 12), 6, 6);
      p.setPen(Pen(Steel, 1));
      p.setBrush(QColor(180, 210, 255, 110));
      p.drawRect(QRectF(8, 3, 14, 18));
      p.setPen(QPen(Blue, 1.2, Qt::DashLine));
      // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. This starts at
      // the top and goes 180 degrees clockwise, retracing the right half of the circle above,
      // whose bounding square is the same.
      p.drawArc(QRectF(4, 6, 12, 12), 90 * 16, -180 * 16);
      break;
    }
    case ToolboxButton::SpeechBalloonSmall:
    case ToolboxButton::SpeechBalloonMedium:
    case ToolboxButton::SpeechBalloonLarge:
    case ToolboxButton::ThoughtBalloonSmall:
    case ToolboxButton::ThoughtBalloonMedium:
    case ToolboxButton::ThoughtBalloonLarge:
    case ToolboxButton::ComicBorder1:
    case ToolboxButton::ComicBorder2:
    case ToolboxButton::ComicBorder3: StampIcon(p, ButtonEntry(button).stampIndex); break;
    case ToolboxButton::Cut: Scissors(p); break;
    case ToolboxButton::Copy: TwoPages(p); break;
    case ToolboxButton::Paste: Clipboard(p); break;
    case ToolboxButton::Capture: Camera(p); break;
    default: break;
  }
}

void PaintTip(QPainter& p, int index) {
  // The tips are 10 x 10 pixels; drawn here on a 24-unit square around the centre.
  p.translate(2, 2);
  // Follows the translation, so a tip position t lands at 2 + 2t: 0 goes to 2, 5 to the centre 12
  // and 10 to 22. Scaling first would double the margin to 4.
  p.scale(2, 2);
  // Square caps add half the pen's width, 0.65, to each end, so straight lines from 0.5 to 9.5
  // fill the tip's full length.
  p.setPen(QPen(Ink, 1.3, Qt::SolidLine, Qt::SquareCap));
  p.setBrush(Ink);
  switch (index) {
    case 0: p.drawLine(QPointF(0.5, 9.5), QPointF(9.5, 0.5)); break;
    case 1: p.drawLine(QPointF(9.5, 9.5), QPointF(0.5, 0.5)); break;
    case 2:
      p.drawLine(QPointF(5, 0.5), QPointF(5, 9.5));
      p.drawLine(QPointF(0.5, 5), QPointF(9.5, 5));
      break;
    case 3:
      p.drawLine(QPointF(5, 0.5), QPointF(5, 9.5));
      p.drawLine(QPointF(0.5, 5), QPointF(9.5, 5));
      p.drawLine(QPointF(0.5, 9.5), QPointF(9.5, 0.5));
      p.drawLine(QPointF(9.5, 9.5), QPointF(0.5, 0.5));
      break;
    case 4:
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(5, 5), 5, 5);
      break;
    case 5:
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(0, 0, 10, 10));
      break;
    case 6:
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygonF({{5, 0}, {10, 10}, {0, 10}}));
      break;
    case 7:
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygonF({{0, 0}, {10, 0}, {5, 10}}));
      break;
    case 8:
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygonF({{0, 5}, {10, 0}, {10, 10}}));
      break;
    case 9:
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygonF({{10, 5}, {0, 0}, {0, 10}}));
      break;
    case 10: {
      QPolygonF star;
      // Ten corners, 36 degrees apart from the top, alternate between radius 5 and 2.2. The star
      // reaches 5 units up but about 4.05 down, so its centre sits at 5.3, which spreads it from
      // 0.3 to 9.35.
      for (int k = 0; k < 10; ++k) {
        double r = k % 2 ? 2.2 : 5;
        double a = -M_PI / 2 + k * M_PI / 5;
        star << QPointF(5 + r * std::cos(a), 5.3 + r * std::sin(a));
      }
      p.setPen(QPen(Ink, 0.9));
      p.setBrush(Qt::NoBrush);
      p.drawPolygon(star);
      break;
    }
    case 11:
      p.setPen(Qt::NoPen);
      p.drawPolygon(QPolygonF({{5, 0}, {10, 5}, {5, 10}, {0, 5}}));
      break;
    default: break;
  }
}

}  // namespace

QIcon ToolboxIcon(ToolboxButton button) {
  // The stamp buttons are larger, and so are their pictures.
  const int size = ButtonEntry(button).isStamp() ? StampIconSize : ToolIconSize;
  // The design runs inside MakeIcon, before it returns, once for each pixel ratio.
  return MakeIcon(size, [button](QPainter& p) { PaintTool(p, button); });
}

QIcon BrushTipIcon(int index) {
  // At 12 pixels the grid factor is 0.5, which cancels PaintTip's factor of 2: one tip unit is one
  // logical pixel, with a margin of one pixel around it.
  return MakeIcon(12, [index](QPainter& p) {
    // PaintDesign switches smoothing on just before calling this, so it has to be switched off in
    // here to give the tips hard edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    PaintTip(p, index);
  });
}

namespace {
// Layers stamp 0 and then a pencil over a rounded sheet. The pencil's centre moves from 12 to 5 +
// 0.8 * 12 = 14.6, towards the lower right, which keeps more of the stamp in view.
void ProgramIconDesign(QPainter& p) {
  p.setPen(Pen(Ink, 1.2));
  p.setBrush(Paper);
  p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 3, 3);
  StampIcon(p, 0);
  p.save();
  p.translate(5, 5);
  p.scale(0.8, 0.8);
  Pencil(p);
  p.restore();
}
}  // namespace

QIcon ProgramIcon() { return MakeIcon(32, ProgramIconDesign); }

QImage ProgramIconImage(int pixels) {
  // `pixels` must be above zero, as a null image cannot be painted on. The image has a pixel ratio
  // of 1, so it doubles as the design's size.
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  PaintProgramIcon(image, pixels);
  return image;
}

// Nothing is cleared first: whatever the device already holds stays visible around the rounded
// sheet.
void PaintProgramIcon(QPaintDevice& device, int size) { PaintDesign(device, size, ProgramIconDesign); }

QPixmap ToolboxSwitchPicture() {
  return MakeIcon(24,
                  [](QPainter& p) {
                    p.setPen(Pen(Ink, 1));
                    p.setBrush(QColor(200, 200, 200));
                    p.drawRoundedRect(QRectF(1, 3, 10, 18), 2, 2);
                    p.setBrush(Paper);
                    p.drawRoundedRect(QRectF(13, 3, 10, 18), 2, 2);
                    p.setPen(Pen(Blue, 1.6));
                    p.drawLine(QPointF(4, 12), QPointF(20, 12));
                    p.drawLine(QPointF(17, 9), QPointF(20, 12));
                    p.drawLine(QPointF(17, 15), QPointF(20, 12));
                  })
      .pixmap(QSize(24, 24));
}

QPixmap SwapColoursPicture() {
  // A black and a white square with arrows between them, in the 16 basic colours only.
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(QColor(192, 192, 192));
  QPainter p(&image);
  p.setPen(QColor(0, 0, 0));
  p.setBrush(QColor(0, 0, 0));
  // A one-pixel outline adds a column and a row, so each square covers 6 x 6 pixels: x 0 to 5 here
  // and 14 to 19 for the white one, which just fits the width of 20. Smoothing is off, so no
  // blended colours appear.
  p.drawRect(0, 2, 5, 5);
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(14, 2, 5, 5);
  p.setPen(QColor(0, 0, 128));
  p.drawLine(7, 3, 12, 3);
  // The pairs of dots form arrow heads: at x 11 the upper arrow points right, at x 8 the lower one
  // points left.
  p.drawPoint(11, 2);
  p.drawPoint(11, 4);
  p.drawLine(7, 7, 12, 7);
  p.drawPoint(8, 6);
  p.drawPoint(8, 8);
  p.end();
  return QPixmap::fromImage(image);
}

QPixmap LineStyleSample(int drawStyle, int width, int height) {
  static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::transparent);
  image.fill(QColor(224, 224, 224));
  QPainter p(&image);
  // Styles outside the table are pulled to its ends: -1 draws solid and 9 draws dash-dot-dot.
  p.setPen(QPen(Qt::black, 1, styles[std::clamp(drawStyle, 0, 4)]));
  p.drawLine(0, height / 2, width - 1, height / 2);
  p.end();
  return QPixmap::fromImage(image);
}

QImage ColourChart(int width, int height) {
  // Eight columns: a row of greys from black to white, then eight hues from dark to pale.
  static const int hues[8][3] = {{255, 0, 0},   {255, 128, 0}, {255, 255, 0}, {0, 200, 0},
                                 {0, 200, 255}, {0, 0, 255},   {128, 0, 255}, {150, 75, 0}};
  const int rows = 6;
  QImage chart(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // Whole-number scaling spreads the rows over any height: at 120 pixels, y 19 is still row 0
    // and y 20 starts row 1. Where the size does not divide evenly, cells differ by a pixel: at a
    // width of 100 the first column is 13 wide and the second 12.
    int row = std::min(rows - 1, y * rows / height);
    for (int x = 0; x < width; ++x) {
      int column = std::min(7, x * 8 / width);
      QColor c;
      if (row == 0) {
        // Gives 0, 36, 72, 109, 145, 182, 218 and 255, so both pure black and pure white are in
        // the row.
        int v = column * 255 / 7;
        c = QColor(v, v, v);
      } else {
        // rows 1..5: dark, medium, full, light, pale
        static const double mix[] = {0, -0.55, -0.25, 0, 0.4, 0.7};
        // Row 0 is handled above, so the first entry just keeps the index equal to the row number.
        double m = mix[row];
        auto channel = [m](int v) {
          // A negative mix scales the channel towards 0, a positive one moves it towards 255: 200
          // at -0.25 becomes 150, and 0 at 0.4 becomes 102. Mixes between -1 and 1 keep the result
          // within 0 to 255.
          return m < 0 ? static_cast<int>(v * (1 + m)) : static_cast<int>(v + (255 - v) * m);
        };
        c = QColor(channel(hues[column][0]), channel(hues[column][1]), channel(hues[column][2]));
      }
      chart.setPixel(x, y, c.rgb());
    }
  }
  return chart;
}

}  // namespace ink
