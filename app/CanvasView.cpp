#include "app/CanvasView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <cmath>

#include "app/PacedUpdate.h"
#include "core/Editor.h"
#include "core/View.h"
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

bool SameLine(const LineOverlay& a, const LineOverlay& b) {
  return a.visible == b.visible && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 &&
         a.style == b.style && a.colour == b.colour;
}
bool SameBox(const BoxOverlay& a, const BoxOverlay& b) {
  return a.visible == b.visible && a.left == b.left && a.top == b.top && a.width == b.width &&
         a.height == b.height && a.ellipse == b.ellipse;
}
bool SamePicture(const PictureOverlay& a, const PictureOverlay& b) {
  return a.visible == b.visible && a.left == b.left && a.top == b.top && a.width == b.width &&
         a.height == b.height && a.picture.width() == b.picture.width() &&
         a.picture.height() == b.picture.height() &&
         (a.picture.empty() || a.picture.sharesPixelsWith(b.picture));
}
bool SameText(const TextOverlay& a, const TextOverlay& b) {
  return a.visible == b.visible && a.left == b.left && a.top == b.top && a.width == b.width &&
         a.height == b.height && a.text == b.text && a.font == b.font && a.colour == b.colour;
}
bool SameOverlays(const Overlays& a, const Overlays& b) {
  if (!SameLine(a.LineDr, b.LineDr) || !SameBox(a.Shape, b.Shape) || !SameBox(a.CopyBox, b.CopyBox) ||
      !SamePicture(a.PasteBox, b.PasteBox) || !SamePicture(a.CloneFrom, b.CloneFrom) || !SameText(a.TextPic, b.TextPic))
    return false;
  for (std::size_t i = 0; i < a.PolySide.size(); ++i)
    if (!SameLine(a.PolySide[i], b.PolySide[i])) return false;
  return true;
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

CanvasView::CanvasView(Editor& editor, Forwarder forward, QWidget* parent)
    : QWidget(parent), editor_(editor), forward_(std::move(forward)) {
  setObjectName(QStringLiteral("MainPic"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  resize(editor_.MainPic.width(), editor_.MainPic.height());
  shown_ = editor_.overlays;
  shownViewRevision_ = editor_.shell.view.revision;
  // A frame paints the picture and the overlays as they are then, over every
  // place that changed since the frame before.
  repaintPacer_ = new PacedUpdate(
      [this] {
        update(toRepaint_);
        toRepaint_ = QRegion();
      },
      this);
}

QRect CanvasView::overlayBounds(const Overlays& o) const {
  const Shown s{editor_.shell.view.zoom()};
  QRect r;
  if (o.LineDr.visible) r |= LineBounds(s, o.LineDr);
  for (const LineOverlay& side : o.PolySide)
    if (side.visible) r |= LineBounds(s, side);
  if (o.Shape.visible) r |= BoxBounds(s, o.Shape.left, o.Shape.top, o.Shape.width, o.Shape.height);
  if (o.CopyBox.visible) r |= BoxBounds(s, o.CopyBox.left, o.CopyBox.top, o.CopyBox.width, o.CopyBox.height);
  if (o.PasteBox.visible) r |= PictureBounds(s, o.PasteBox, 1);
  if (o.CloneFrom.visible) r |= PictureBounds(s, o.CloneFrom, 4);
  if (o.TextPic.visible) {
    const TextOverlay& t = o.TextPic;
    QRect label = BoxBounds(s, t.left, t.top, t.width, t.height);
    QFontMetrics metrics(ScreenFont(t.font, s.zoom.factor()));
    QRect text = metrics.boundingRect(QString::fromStdString(t.text)).translated(label.topLeft() + QPoint(1, 1 + metrics.ascent()));
    r |= label | text;
  }
  const int margin = 2 * s.zoom.enlarge;
  return r.isNull() ? r : r.adjusted(-margin, -margin, margin, margin);
}

void CanvasView::sync() {
  const Surface& image = editor_.MainPic.image();
  const ViewState& view = editor_.shell.view;
  const Shown s{view.zoom()};
  const QSize size(s.length(image.width()), s.length(image.height()));
  if (size != this->size() || view.revision != shownViewRevision_) {
    shownViewRevision_ = view.revision;
    resize(size);
    UpdateReducedPicture(editor_, editor_.MainPic.takeDirty().united(image.bounds()));
    update();
  } else {
    Rect dirty = editor_.MainPic.takeDirty();
    if (!dirty.empty()) {
      Rect shown = UpdateReducedPicture(editor_, dirty);
      toRepaint_ |= QRect(shown.x, shown.y, shown.w, shown.h);
    }
  }
  if (!SameOverlays(shown_, editor_.overlays)) {
    toRepaint_ |= overlayBounds(shown_) | overlayBounds(editor_.overlays);
    shown_ = editor_.overlays;
  }
  if (!toRepaint_.isEmpty()) repaintPacer_->request();
  if (shownCursor_ != editor_.canvasCursor) {
    shownCursor_ = editor_.canvasCursor;
    setCursor(cursorFor(editor_.canvasCursor));
  }
}

// Each pointer picture is read once, with its hot spot where it touches the canvas.
QCursor CanvasView::cursorFor(CanvasCursor cursor) {
  return CanvasPointer(cursor, editor_.platform.programFolder());
}

void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Smoothing stays off: on a high-density screen, and enlarged, each picture
  // pixel becomes a crisp block. A reduced view shows the core's reduced
  // picture, each of its pixels the mean of a block of the canvas.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  const ZoomLevel zoom = editor_.shell.view.zoom();
  if (zoom.enlarge > 1) {
    QImage image = WrapAsQImage(editor_.MainPic.image());
    const int e = zoom.enlarge;
    for (const QRect& r : event->region()) {
      // The canvas pixels whose squares meet r, drawn at e times their size.
      QRect source(QPoint(r.left() / e, r.top() / e), QPoint(r.right() / e, r.bottom() / e));
      source &= image.rect();
      painter.drawImage(QRect(source.topLeft() * e, source.size() * e), image, source);
    }
  } else {
    QImage image = WrapAsQImage(zoom.reduce > 1 ? editor_.shell.view.reduced : editor_.MainPic.image());
    for (const QRect& r : event->region()) painter.drawImage(r, image, r);
  }
  paintOverlays(painter);
}

void CanvasView::paintOverlays(QPainter& p) {
  const Overlays& o = shown_;
  const Shown s{editor_.shell.view.zoom()};
  p.setBrush(Qt::NoBrush);
  if (o.PasteBox.visible && !o.PasteBox.picture.empty())
    p.drawImage(s.rect(QPoint(Px(o.PasteBox.left), Px(o.PasteBox.top)),
                       QSize(o.PasteBox.picture.width(), o.PasteBox.picture.height())),
                WrapAsQImage(o.PasteBox.picture));
  if (o.LineDr.visible) {
    p.setPen(QPen(ToQColor(o.LineDr.colour), 0, PenStyleOf(o.LineDr.style)));
    p.drawLine(s.point(o.LineDr.x1, o.LineDr.y1), s.point(o.LineDr.x2, o.LineDr.y2));
  }
  p.setPen(QPen(Qt::black, 0, Qt::DotLine));
  for (const LineOverlay& side : o.PolySide)
    if (side.visible) p.drawLine(s.point(side.x1, side.y1), s.point(side.x2, side.y2));
  if (o.Shape.visible) {
    p.setPen(QPen(Qt::black, 0));
    QRect r = BoxBounds(s, o.Shape.left, o.Shape.top, o.Shape.width, o.Shape.height).adjusted(0, 0, -1, -1);
    if (o.Shape.ellipse)
      p.drawEllipse(r);
    else
      p.drawRect(r);
  }
  if (o.CopyBox.visible) {
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    p.drawRect(BoxBounds(s, o.CopyBox.left, o.CopyBox.top, o.CopyBox.width, o.CopyBox.height).adjusted(0, 0, -1, -1));
  }
  if (o.CloneFrom.visible) {
    if (!o.CloneFrom.picture.empty())
      p.drawImage(s.rect(QPoint(Px(o.CloneFrom.left), Px(o.CloneFrom.top)),
                         QSize(o.CloneFrom.picture.width(), o.CloneFrom.picture.height())),
                  WrapAsQImage(o.CloneFrom.picture));
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(PictureBounds(s, o.CloneFrom, 4).adjusted(0, 0, -1, -1));
  }
  if (o.TextPic.visible) {
    const TextOverlay& t = o.TextPic;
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
  forward_([&] { MainPicMouseDown(editor_, button, shift, toCanvas(at.x()), toCanvas(at.y())); });
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  QPointF at = event->position();
  int buttons = Buttons(event->buttons());
  int shift = Shift(event->modifiers());
  forward_([&] { MainPicMouseMove(editor_, buttons, shift, toCanvas(at.x()), toCanvas(at.y())); });
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  int button = Buttons(event->button());
  if (!button) return;
  QPointF at = event->position();
  int shift = Shift(event->modifiers());
  forward_([&] { MainPicMouseUp(editor_, button, shift, toCanvas(at.x()), toCanvas(at.y())); });
}

}  // namespace ink
