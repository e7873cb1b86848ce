#include "app/CanvasView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <cmath>

#include "core/Editor.h"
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

// The lettering font at its size on screen, where a point is 96/72 pixels.
QFont ScreenFont(const FontSpec& wanted) {
  QFont font = ToQFont(wanted);
  font.setPixelSize(std::max(1, Px((wanted.size > 0 ? wanted.size : 10) * 96.0 / 72.0)));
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

QRect LineBounds(const LineOverlay& line) {
  return QRect(QPoint(Px(line.x1), Px(line.y1)), QPoint(Px(line.x2), Px(line.y2))).normalized();
}
QRect BoxBounds(double left, double top, double width, double height) {
  return QRect(Px(left), Px(top), std::max(1, Px(width)), std::max(1, Px(height)));
}
QSize PictureSize(const PictureOverlay& o, int minimum) {
  int w = o.width > 0 ? o.width : o.picture.width();
  int h = o.height > 0 ? o.height : o.picture.height();
  return {std::max(w, minimum), std::max(h, minimum)};
}

}  // namespace

CanvasView::CanvasView(Editor& editor, Forwarder forward, QWidget* parent)
    : QWidget(parent), editor_(editor), forward_(std::move(forward)) {
  setObjectName(QStringLiteral("MainPic"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  resize(editor_.MainPic.width(), editor_.MainPic.height());
  shown_ = editor_.overlays;
}

QRect CanvasView::overlayBounds(const Overlays& o) const {
  QRect r;
  if (o.LineDr.visible) r |= LineBounds(o.LineDr);
  for (const LineOverlay& side : o.PolySide)
    if (side.visible) r |= LineBounds(side);
  if (o.Shape.visible) r |= BoxBounds(o.Shape.left, o.Shape.top, o.Shape.width, o.Shape.height);
  if (o.CopyBox.visible) r |= BoxBounds(o.CopyBox.left, o.CopyBox.top, o.CopyBox.width, o.CopyBox.height);
  if (o.PasteBox.visible) r |= QRect(QPoint(Px(o.PasteBox.left), Px(o.PasteBox.top)), PictureSize(o.PasteBox, 1));
  if (o.CloneFrom.visible) r |= QRect(QPoint(Px(o.CloneFrom.left), Px(o.CloneFrom.top)), PictureSize(o.CloneFrom, 4));
  if (o.TextPic.visible) {
    const TextOverlay& t = o.TextPic;
    QRect label = BoxBounds(t.left, t.top, t.width, t.height);
    QFontMetrics metrics(ScreenFont(t.font));
    QRect text = metrics.boundingRect(QString::fromStdString(t.text)).translated(label.topLeft() + QPoint(1, 1 + metrics.ascent()));
    r |= label | text;
  }
  return r.isNull() ? r : r.adjusted(-2, -2, 2, 2);
}

void CanvasView::sync() {
  const Surface& image = editor_.MainPic.image();
  if (width() != image.width() || height() != image.height()) {
    resize(image.width(), image.height());
    editor_.MainPic.takeDirty();
    update();
  } else {
    Rect dirty = editor_.MainPic.takeDirty();
    if (!dirty.empty()) update(QRect(dirty.x, dirty.y, dirty.w, dirty.h));
  }
  if (!SameOverlays(shown_, editor_.overlays)) {
    QRect changed = overlayBounds(shown_) | overlayBounds(editor_.overlays);
    shown_ = editor_.overlays;
    if (!changed.isNull()) update(changed);
  }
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
  // Smoothing stays off: on a high-density screen each picture pixel becomes a crisp block.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  QImage image = WrapAsQImage(editor_.MainPic.image());
  for (const QRect& r : event->region()) painter.drawImage(r, image, r);
  paintOverlays(painter);
}

void CanvasView::paintOverlays(QPainter& p) {
  const Overlays& o = shown_;
  p.setBrush(Qt::NoBrush);
  if (o.PasteBox.visible && !o.PasteBox.picture.empty())
    p.drawImage(QPoint(Px(o.PasteBox.left), Px(o.PasteBox.top)), WrapAsQImage(o.PasteBox.picture));
  if (o.LineDr.visible) {
    p.setPen(QPen(ToQColor(o.LineDr.colour), 0, PenStyleOf(o.LineDr.style)));
    p.drawLine(Px(o.LineDr.x1), Px(o.LineDr.y1), Px(o.LineDr.x2), Px(o.LineDr.y2));
  }
  p.setPen(QPen(Qt::black, 0, Qt::DotLine));
  for (const LineOverlay& side : o.PolySide)
    if (side.visible) p.drawLine(Px(side.x1), Px(side.y1), Px(side.x2), Px(side.y2));
  if (o.Shape.visible) {
    p.setPen(QPen(Qt::black, 0));
    QRect r = BoxBounds(o.Shape.left, o.Shape.top, o.Shape.width, o.Shape.height).adjusted(0, 0, -1, -1);
    if (o.Shape.ellipse)
      p.drawEllipse(r);
    else
      p.drawRect(r);
  }
  if (o.CopyBox.visible) {
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    p.drawRect(BoxBounds(o.CopyBox.left, o.CopyBox.top, o.CopyBox.width, o.CopyBox.height).adjusted(0, 0, -1, -1));
  }
  if (o.CloneFrom.visible) {
    if (!o.CloneFrom.picture.empty())
      p.drawImage(QPoint(Px(o.CloneFrom.left), Px(o.CloneFrom.top)), WrapAsQImage(o.CloneFrom.picture));
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(QRect(QPoint(Px(o.CloneFrom.left), Px(o.CloneFrom.top)), PictureSize(o.CloneFrom, 4)).adjusted(0, 0, -1, -1));
  }
  if (o.TextPic.visible) {
    const TextOverlay& t = o.TextPic;
    QRect label = BoxBounds(t.left, t.top, t.width, t.height);
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(label.adjusted(0, 0, -1, -1));
    QFont font = ScreenFont(t.font);
    p.setFont(font);
    p.setPen(ToQColor(t.colour));
    p.drawText(label.topLeft() + QPoint(1, 1 + QFontMetrics(font).ascent()), QString::fromStdString(t.text));
  }
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
  int button = Buttons(event->button());
  if (!button) return;
  QPointF at = event->position();
  int shift = Shift(event->modifiers());
  forward_([&] { MainPicMouseDown(editor_, button, shift, static_cast<float>(at.x()), static_cast<float>(at.y())); });
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  QPointF at = event->position();
  int buttons = Buttons(event->buttons());
  int shift = Shift(event->modifiers());
  forward_([&] { MainPicMouseMove(editor_, buttons, shift, static_cast<float>(at.x()), static_cast<float>(at.y())); });
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  int button = Buttons(event->button());
  if (!button) return;
  QPointF at = event->position();
  int shift = Shift(event->modifiers());
  forward_([&] { MainPicMouseUp(editor_, button, shift, static_cast<float>(at.x()), static_cast<float>(at.y())); });
}

}  // namespace ink
