// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CanvasView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTabletEvent>
#include <cmath>

#include "app/PacedUpdate.h"
#include "core/Editor.h"
#include "document/View.h"
#include "surface/Numbers.h"
#include "surface/QtImage.h"
#include "surface/QtTextRenderer.h"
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

// Canvas pixels to view pixels at the view's zoom. At 100 % every position is
// the canvas's own, rounded as a drawing position is.
struct Shown {
  ZoomLevel zoom;
  int edge(double v) const { return ShownEdge(zoom, Px(v)); }
  // The middle of a canvas pixel's square, where a line through it is drawn.
  int middle(double v) const { return edge(v) + (zoom.enlarge - 1) / 2; }
  int length(int canvasPixels) const { return ShownLength(zoom, canvasPixels); }
  QPoint point(double x, double y) const { return {middle(x), middle(y)}; }
  QRect rect(QPoint topLeft, QSize canvasSize) const {
    return QRect(edge(topLeft.x()), edge(topLeft.y()), length(canvasSize.width()), length(canvasSize.height()));
  }
};

QRect LineBounds(const Shown& s, const LineOverlay& line) {
  return QRect(s.point(line.x1, line.y1), s.point(line.x2, line.y2)).normalized();
}
QRect BoxBounds(const Shown& s, double left, double top, double width, double height) {
  return QRect(s.edge(left), s.edge(top), std::max(1, s.length(Px(width))), std::max(1, s.length(Px(height))));
}
QSize PictureSize(const PictureOverlay& o, int minimum) {
  int w = o.width > 0 ? o.width : o.picture.width();
  int h = o.height > 0 ? o.height : o.picture.height();
  return {std::max(w, minimum), std::max(h, minimum)};
}
QRect PictureBounds(const Shown& s, const PictureOverlay& o, int minimum) {
  return s.rect(QPoint(Px(o.left), Px(o.top)), PictureSize(o, minimum));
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
  const int margin = 2 * s.zoom.enlarge;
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
      toRepaint_ |= QRect(shown.x, shown.y, shown.w, shown.h);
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
QCursor CanvasView::cursorFor(CanvasCursor cursor) { return CanvasPointer(cursor, editor_.platform.dataFolder()); }

void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Smoothing stays off: on a high-density screen, and enlarged, each picture
  // pixel becomes a crisp block. A reduced view shows the core's reduced
  // picture, each of its pixels the mean of a block of the canvas.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const ZoomLevel zoom = editor_.shell.view.zoom();
  if (zoom.enlarge > 1) {
    QImage image = WrapAsQImage(editor_.canvas.image());
    const int e = zoom.enlarge;
    for (const QRect& r : event->region()) {
      // The canvas pixels whose squares meet r, drawn at e times their size.
      QRect source(QPoint(r.left() / e, r.top() / e), QPoint(r.right() / e, r.bottom() / e));
      source &= image.rect();
      painter.drawImage(QRect(source.topLeft() * e, source.size() * e), image, source);
    }
  } else {
    for (const QRect& r : event->region())
      if (zoom.reduce > 1) ReduceShown(editor_, Rect{r.x(), r.y(), r.width(), r.height()});
    QImage image = WrapAsQImage(zoom.reduce > 1 ? editor_.shell.view.reduced.pixels : editor_.canvas.image());
    for (const QRect& r : event->region()) painter.drawImage(r, image, r);
  }
  paintOverlays(painter);
}

void CanvasView::paintOverlays(QPainter& p) {
  const Overlays& o = shown_;
  const Shown s{editor_.shell.view.zoom()};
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
    QFont font = ScreenFont(t.font, s.zoom.factor());
    p.setFont(font);
    p.setPen(ToQColor(t.colour));
    p.drawText(label.topLeft() + QPoint(1, 1 + QFontMetrics(font).ascent()), QString::fromStdString(t.text));
  }
}

// A position on the shown canvas in canvas pixels: the tools always work on
// the canvas's own pixels, whatever the zoom.
float CanvasView::toCanvas(double shown) const { return CanvasCoordinate(editor_.shell.view.zoom(), shown); }

void CanvasView::mousePressEvent(QMouseEvent* event) {
  int button = Buttons(event->button());
  if (!button) return;
  QPointF at = event->position();
  int shift = Shift(event->modifiers());
  forward_([&] { CanvasPress(editor_, button, shift, toCanvas(at.x()), toCanvas(at.y())); });
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  QPointF at = event->position();
  int buttons = Buttons(event->buttons());
  int shift = Shift(event->modifiers());
  forward_([&] { CanvasMove(editor_, buttons, shift, toCanvas(at.x()), toCanvas(at.y())); });
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  int button = Buttons(event->button());
  if (!button) return;
  QPointF at = event->position();
  int shift = Shift(event->modifiers());
  forward_([&] { CanvasRelease(editor_, button, shift, toCanvas(at.x()), toCanvas(at.y())); });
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
  const QPointF at = event->position();
  const float x = toCanvas(at.x()), y = toCanvas(at.y());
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
