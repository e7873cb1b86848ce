// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CanvasView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTabletEvent>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/PacedUpdate.h"
#include "core/Editor.h"
#include "document/View.h"
#include "surface/Numbers.h"
#include "surface/QtImage.h"
#include "surface/QtTextRenderer.h"
#include "surface/ScreenOrder.h"
#include "tools/ui/CanvasCursors.h"
#include "tools/CanvasMouse.h"

namespace ink {

namespace {

int Px(double v) { return static_cast<int>(RoundHalfEven(v)); }

QColor ToQColor(ColourValue c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

Qt::PenStyle PenStyleOf(int drawStyle) {
  switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
  }
}

// The lettering font at its size on screen, where a point is 96/72 pixels,
// scaled with the view.
QFont ScreenFont(const FontSpec& wanted, double zoom = 1) {
  QFont font = ToQFont(wanted);
  font.setPixelSize(std::max(1, Px((wanted.size > 0 ? wanted.size : 10) * 96.0 / 72.0 * zoom)));
  return font;
}

int Buttons(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
         (buttons & Qt::MiddleButton ? 4 : 0);
}

int Shift(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

// Pictures are the same when they share their pixels: comparing them pixel by
// pixel on every move of a carried paste would cost more than the repaint.
bool SamePicture(const PictureOverlay& a, const PictureOverlay& b) {
  return a.visible == b.visible && a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
         a.picture.width() == b.picture.width() && a.picture.height() == b.picture.height() &&
         (a.picture.empty() || a.picture.sharesPixelsWith(b.picture));
}
bool SameOverlays(const Overlays& a, const Overlays& b) {
  return a.rubberLine == b.rubberLine && a.rubberBox == b.rubberBox && a.selectionFrame == b.selectionFrame &&
         a.rubberPolygon == b.rubberPolygon && a.textFrame == b.textFrame &&
         SamePicture(a.pastedPicture, b.pastedPicture) && SamePicture(a.cloneMarker, b.cloneMarker);
}

// Canvas pixels to the pixels the painter draws in at the view's zoom: view
// pixels on an unscaled screen, whole device pixels on a scaled one. At 100 %
// every position is the canvas's own, rounded as a drawing position is.
struct Shown {
  ZoomLevel zoom;
  DeviceGrid x{}, y{};
  // The first view pixel of a canvas pixel's square.
  int viewEdge(double v) const { return ShownEdge(zoom, Px(v)); }
  int length(int canvasPixels) const { return ShownLength(zoom, canvasPixels); }
  // Where a canvas pixel's square begins, and its middle, where a line through it is drawn.
  int edge(const DeviceGrid& g, double v) const { return g.edgeOf(viewEdge(v)); }
  int middle(const DeviceGrid& g, double v) const {
    const int first = edge(g, v), end = g.edgeOf(viewEdge(v) + zoom.enlarge);
    return first + (end - first - 1) / 2;
  }
  QPoint point(double px, double py) const { return {middle(x, px), middle(y, py)}; }
  // The drawn pixels of a rectangle of view pixels.
  QRect fromView(int left, int top, int width, int height) const {
    return QRect(QPoint(x.edgeOf(left), y.edgeOf(top)), QPoint(x.edgeOf(left + width) - 1, y.edgeOf(top + height) - 1));
  }
  QRect rect(QPoint topLeft, QSize canvasSize) const {
    return fromView(viewEdge(topLeft.x()), viewEdge(topLeft.y()), length(canvasSize.width()),
                    length(canvasSize.height()));
  }
  double ratio() const { return x.ratio; }
};

QRect LineBounds(const Shown& s, const LineOverlay& line) {
  return QRect(s.point(line.x1, line.y1), s.point(line.x2, line.y2)).normalized();
}
QRect BoxBounds(const Shown& s, double left, double top, double width, double height) {
  return s.fromView(s.viewEdge(left), s.viewEdge(top), std::max(1, s.length(Px(width))),
                    std::max(1, s.length(Px(height))));
}
QSize PictureSize(const PictureOverlay& o, int minimum) {
  int w = o.width > 0 ? o.width : o.picture.width();
  int h = o.height > 0 ? o.height : o.picture.height();
  return {std::max(w, minimum), std::max(h, minimum)};
}
QRect PictureBounds(const Shown& s, const PictureOverlay& o, int minimum) {
  return s.rect(QPoint(Px(o.left), Px(o.top)), PictureSize(o, minimum));
}

// The pixels of `picture` shown on the device pixels of `area` (the window's),
// each the one its view pixel shows (DeviceGrid), in the screen's order.
QImage GatherDevicePixels(const Surface& picture, const Shown& s, QRect area) {
  QImage gathered(area.size(), QImage::Format_RGB32);
  const int enlarge = s.zoom.enlarge;
  std::vector<int> columns(static_cast<std::size_t>(area.width()));
  for (int k = 0; k < area.width(); ++k)
    columns[static_cast<std::size_t>(k)] = s.x.viewPixelOf(area.left() + k) / enlarge;
  for (int row = 0; row < area.height(); ++row) {
    const StoredPixel* source = picture.row(s.y.viewPixelOf(area.top() + row) / enlarge);
    auto* target = reinterpret_cast<ScreenPixel*>(gathered.scanLine(row));
    for (int k = 0; k < area.width(); ++k) target[k] = ToScreenPixel(source[columns[static_cast<std::size_t>(k)]]);
  }
  return gathered;
}

// Draws the view pixels of `area` from `picture` shown `enlarge` times its
// size (each pixel a block), with no conversion by Qt: a band of rows at a
// time is put in the screen's order in `scratch`, kept from paint to paint and
// small enough to stay in the processor's cache, and copied from there.
void DrawInScreenOrder(QPainter& painter, const Surface& picture, int enlarge, QRect area, QImage& scratch) {
  area &= QRect(0, 0, picture.width() * enlarge, picture.height() * enlarge);
  if (area.isEmpty()) return;
  constexpr int BandRows = 32;
  if (scratch.width() < area.width()) scratch = QImage(area.width(), BandRows, QImage::Format_RGB32);
  for (int top = area.top(); top <= area.bottom(); top += BandRows) {
    const int rows = std::min(BandRows, area.bottom() + 1 - top);
    for (int k = 0; k < rows; ++k) {
      const int y = top + k;
      auto* target = reinterpret_cast<ScreenPixel*>(scratch.scanLine(k));
      if (k > 0 && y / enlarge == (y - 1) / enlarge) {  // the row of the same picture row above
        std::copy_n(reinterpret_cast<const ScreenPixel*>(scratch.constScanLine(k - 1)), area.width(), target);
        continue;
      }
      const StoredPixel* source = picture.row(y / enlarge);
      if (enlarge == 1) {
        ToScreenOrder(source + area.left(), target, area.width());
        continue;
      }
      for (int x = area.left(); x <= area.right();) {
        const ScreenPixel pixel = ToScreenPixel(source[x / enlarge]);
        for (const int end = std::min(area.right() + 1, (x / enlarge + 1) * enlarge); x < end; ++x)
          target[x - area.left()] = pixel;
      }
    }
    painter.drawImage(QPoint(area.left(), top), scratch, QRect(0, 0, area.width(), rows));
  }
}

void PaintOverlays(QPainter& p, const Overlays& o, const Shown& s) {
  p.setBrush(Qt::NoBrush);
  if (o.pastedPicture.visible && !o.pastedPicture.picture.empty())
    p.drawImage(s.rect(QPoint(Px(o.pastedPicture.left), Px(o.pastedPicture.top)),
                       QSize(o.pastedPicture.picture.width(), o.pastedPicture.picture.height())),
                WrapAsQImage(o.pastedPicture.picture));
  if (o.rubberLine.visible) {
    p.setPen(QPen(ToQColor(o.rubberLine.colour), 0, PenStyleOf(o.rubberLine.style)));
    p.drawLine(s.point(o.rubberLine.x1, o.rubberLine.y1), s.point(o.rubberLine.x2, o.rubberLine.y2));
  }
  p.setPen(QPen(Qt::black, 0, Qt::DotLine));
  for (const LineOverlay& side : o.rubberPolygon)
    if (side.visible) p.drawLine(s.point(side.x1, side.y1), s.point(side.x2, side.y2));
  if (o.rubberBox.visible) {
    p.setPen(QPen(Qt::black, 0));
    QRect r =
        BoxBounds(s, o.rubberBox.left, o.rubberBox.top, o.rubberBox.width, o.rubberBox.height).adjusted(0, 0, -1, -1);
    if (o.rubberBox.ellipse)
      p.drawEllipse(r);
    else
      p.drawRect(r);
  }
  if (o.selectionFrame.visible) {
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    p.drawRect(
        BoxBounds(s, o.selectionFrame.left, o.selectionFrame.top, o.selectionFrame.width, o.selectionFrame.height)
            .adjusted(0, 0, -1, -1));
  }
  if (o.cloneMarker.visible) {
    if (!o.cloneMarker.picture.empty())
      p.drawImage(s.rect(QPoint(Px(o.cloneMarker.left), Px(o.cloneMarker.top)),
                         QSize(o.cloneMarker.picture.width(), o.cloneMarker.picture.height())),
                  WrapAsQImage(o.cloneMarker.picture));
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(PictureBounds(s, o.cloneMarker, 4).adjusted(0, 0, -1, -1));
  }
  if (o.textFrame.visible) {
    const TextOverlay& t = o.textFrame;
    QRect label = BoxBounds(s, t.left, t.top, t.width, t.height);
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(label.adjusted(0, 0, -1, -1));
    QFont font = ScreenFont(t.font, s.zoom.factor() * s.ratio());
    p.setFont(font);
    p.setPen(ToQColor(t.colour));
    const int inset = Px(s.ratio());
    p.drawText(label.topLeft() + QPoint(inset, inset + QFontMetrics(font).ascent()), QString::fromStdString(t.text));
  }
}

}  // namespace

CanvasView::CanvasView(Editor& editor, Forwarder forward, PacedUpdate& frames, QWidget* parent)
    : QWidget(parent), editor_(editor), forward_(std::move(forward)), frames_(frames) {
  setObjectName(QStringLiteral("canvas"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  resize(editor_.canvas.width(), editor_.canvas.height());
  shown_ = editor_.overlays;
  shownViewRevision_ = editor_.shell.view.revision;
  // A frame paints the picture and the overlays as they are then, over every
  // place that changed since the frame before.
  frames_.onFrame([this] {
    if (toRepaint_.isEmpty()) return;
    update(toRepaint_);
    toRepaint_ = QRegion();
  });
}

QRect CanvasView::overlayBounds(const Overlays& o) const {
  const Shown s{editor_.shell.view.zoom()};
  QRect r;
  if (o.rubberLine.visible) r |= LineBounds(s, o.rubberLine);
  for (const LineOverlay& side : o.rubberPolygon)
    if (side.visible) r |= LineBounds(s, side);
  if (o.rubberBox.visible) r |= BoxBounds(s, o.rubberBox.left, o.rubberBox.top, o.rubberBox.width, o.rubberBox.height);
  if (o.selectionFrame.visible)
    r |= BoxBounds(s, o.selectionFrame.left, o.selectionFrame.top, o.selectionFrame.width, o.selectionFrame.height);
  if (o.pastedPicture.visible) r |= PictureBounds(s, o.pastedPicture, 1);
  if (o.cloneMarker.visible) r |= PictureBounds(s, o.cloneMarker, 4);
  if (o.textFrame.visible) {
    const TextOverlay& t = o.textFrame;
    QRect label = BoxBounds(s, t.left, t.top, t.width, t.height);
    QFontMetrics metrics(ScreenFont(t.font, s.zoom.factor()));
    QRect text = metrics.boundingRect(QString::fromStdString(t.text))
                     .translated(label.topLeft() + QPoint(1, 1 + metrics.ascent()));
    r |= label | text;
  }
  // On a scaled screen a drawn edge may reach one device pixel past its view pixel.
  const int margin = 2 * s.zoom.enlarge + (devicePixelRatioF() == 1 ? 0 : 1);
  return r.isNull() ? r : r.adjusted(-margin, -margin, margin, margin);
}

void CanvasView::sync() {
  const Surface& image = editor_.canvas.image();
  const ViewState& view = editor_.shell.view;
  const Shown s{view.zoom()};
  const QSize size(s.length(image.width()), s.length(image.height()));
  if (size != this->size() || view.revision != shownViewRevision_) {
    shownViewRevision_ = view.revision;
    resize(size);
    // The whole view is painted anew; the reduced picture is reduced where
    // the paint shows it (ReduceShown).
    UpdateReducedPicture(editor_, editor_.canvas.takeDirty());
    update();
  } else {
    Rect dirty = editor_.canvas.takeDirty();
    if (!dirty.empty()) {
      Rect shown = UpdateReducedPicture(editor_, dirty);
      // Scaled, a view pixel's device pixels reach half a pixel past its logical square.
      const int reach = devicePixelRatioF() == 1 ? 0 : 1;
      toRepaint_ |= QRect(shown.x, shown.y, shown.w, shown.h).adjusted(-reach, -reach, reach, reach);
    }
  }
  if (!SameOverlays(shown_, editor_.overlays)) {
    toRepaint_ |= overlayBounds(shown_) | overlayBounds(editor_.overlays);
    shown_ = editor_.overlays;
  }
  if (!toRepaint_.isEmpty()) frames_.request();
  if (shownCursor_ != editor_.canvasCursor) {
    shownCursor_ = editor_.canvasCursor;
    setCursor(cursorFor(editor_.canvasCursor));
  }
}

// Each pointer picture is read once, with its hot spot where it touches the canvas.
QCursor CanvasView::cursorFor(CanvasCursor cursor) {
  return CanvasPointer(cursor, editor_.platform.dataFolder(), devicePixelRatioF());
}

void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Smoothing stays off: enlarged, each picture pixel becomes a crisp block. A
  // reduced view shows the core's reduced picture, each of its pixels the mean
  // of a block of the canvas.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const ZoomLevel zoom = editor_.shell.view.zoom();
  if (painter.deviceTransform().m11() != 1) {
    paintDevicePixels(painter, event->region());
    return;
  }
  if (zoom.reduce > 1)
    for (const QRect& r : event->region()) ReduceShown(editor_, Rect{r.x(), r.y(), r.width(), r.height()});
  const Surface& picture = zoom.reduce > 1 ? editor_.shell.view.reduced.pixels : std::as_const(editor_.canvas).image();
  for (const QRect& r : event->region()) DrawInScreenOrder(painter, picture, zoom.enlarge, r, screenBand_);
  PaintOverlays(painter, shown_, Shown{zoom});
}

// On a scaled screen the painter works in whole device pixels of the window,
// and every device pixel shows the picture pixel the pointer reads there
// (DeviceGrid): no pixel is split or blurred.
void CanvasView::paintDevicePixels(QPainter& painter, const QRegion& region) {
  const QTransform device = painter.deviceTransform();
  const double ratio = device.m11();
  const QPointF origin = device.map(QPointF(0, 0)) / ratio;  // the canvas in its window, logical
  const Shown s{editor_.shell.view.zoom(), DeviceGrid{ratio, static_cast<int>(std::lround(origin.x()))},
                DeviceGrid{ratio, static_cast<int>(std::lround(origin.y()))}};
  // What the canvas leaves of its rectangle shows the container.
  const QColor around = parentWidget() ? parentWidget()->palette().color(parentWidget()->backgroundRole()) : Qt::white;
  for (const QRect& r : region) painter.fillRect(r, around);
  // From here on the painter draws in the window's device pixels.
  painter.setWorldTransform(QTransform(1 / ratio, 0, 0, 1 / ratio, -origin.x(), -origin.y()));
  const ZoomLevel zoom = s.zoom;
  // The view pixels the region covers, and the half pixel its device pixels reach past them.
  for (const QRect& r : region)
    if (zoom.reduce > 1) ReduceShown(editor_, Rect{r.x() - 1, r.y() - 1, r.width() + 2, r.height() + 2});
  const Surface& picture = zoom.reduce > 1 ? editor_.shell.view.reduced.pixels : std::as_const(editor_.canvas).image();
  const int shownWidth = zoom.reduce > 1 ? picture.width() : ShownLength(zoom, picture.width());
  const int shownHeight = zoom.reduce > 1 ? picture.height() : ShownLength(zoom, picture.height());
  const QRect canvas(QPoint(s.x.edgeOf(0), s.y.edgeOf(0)),
                     QPoint(s.x.edgeOf(shownWidth) - 1, s.y.edgeOf(shownHeight) - 1));
  for (const QRect& r : region) {
    const QRectF onDevice(QPointF(r.left() + origin.x(), r.top() + origin.y()) * ratio,
                          QPointF(r.right() + 1 + origin.x(), r.bottom() + 1 + origin.y()) * ratio);
    const QRect area = QRect(QPoint(static_cast<int>(std::floor(onDevice.left())) - 1,
                                    static_cast<int>(std::floor(onDevice.top())) - 1),
                             QPoint(static_cast<int>(std::ceil(onDevice.right())) + 1,
                                    static_cast<int>(std::ceil(onDevice.bottom())) + 1)) &
                       canvas;
    if (!area.isEmpty()) painter.drawImage(area.topLeft(), GatherDevicePixels(picture, s, area));
  }
  PaintOverlays(painter, shown_, s);
}

// The canvas pixel shown under the pointer: the position goes to the view
// pixel whose device pixels it lies on (DeviceGrid), and from there to the
// canvas pixel shown there, so the tools always work on the canvas's own
// whole pixels, whatever the zoom and the scale.
QPointF CanvasView::toCanvas(QPointF at) const {
  const DeviceGrid grid{devicePixelRatioF()};
  const ZoomLevel zoom = editor_.shell.view.zoom();
  return {CanvasCoordinate(zoom, grid.viewPixelAt(at.x())), CanvasCoordinate(zoom, grid.viewPixelAt(at.y()))};
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
  int button = Buttons(event->button());
  if (!button) return;
  const QPointF at = toCanvas(event->position());
  int shift = Shift(event->modifiers());
  ++presses_;
  forward_([&] { CanvasPress(editor_, button, shift, static_cast<float>(at.x()), static_cast<float>(at.y())); });
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = toCanvas(event->position());
  int buttons = Buttons(event->buttons());
  int shift = Shift(event->modifiers());
  forward_([&] { CanvasMove(editor_, buttons, shift, static_cast<float>(at.x()), static_cast<float>(at.y())); });
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  int button = Buttons(event->button());
  if (!button) return;
  const QPointF at = toCanvas(event->position());
  int shift = Shift(event->modifiers());
  forward_([&] { CanvasRelease(editor_, button, shift, static_cast<float>(at.x()), static_cast<float>(at.y())); });
}

void CanvasView::tabletEvent(QTabletEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::TabletPress && type != QEvent::TabletMove && type != QEvent::TabletRelease) {
    event->ignore();
    return;
  }
  // Accepted, so no mouse event follows for the same touch.
  event->accept();
  const PenState pen{true, event->pressure(), event->pointerType() == QPointingDevice::PointerType::Eraser};
  const QPointF at = toCanvas(event->position());
  const float x = static_cast<float>(at.x()), y = static_cast<float>(at.y());
  const int shift = Shift(event->modifiers());
  const int button = Buttons(type == QEvent::TabletMove ? event->buttons() : event->button());
  if (type != QEvent::TabletMove && !button) return;
  forward_([&] {
    struct PenFor {  // the pen's state for this event alone, whatever the handler does
      Editor& editor;
      ~PenFor() { editor.tools.pen = PenState{}; }
    } scope{editor_};
    editor_.tools.pen = pen;
    if (type == QEvent::TabletPress) CanvasPress(editor_, button, shift, x, y);
    if (type == QEvent::TabletMove) CanvasMove(editor_, button, shift, x, y);
    if (type == QEvent::TabletRelease) CanvasRelease(editor_, button, shift, x, y);
  });
}

}  // namespace ink
