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
  if (!SameLine(a.rubberLine, b.rubberLine) || !SameBox(a.rubberBox, b.rubberBox) || !SameBox(a.selectionFrame, b.selectionFrame) ||
      !SamePicture(a.pastedPicture, b.pastedPicture) || !SamePicture(a.cloneMarker, b.cloneMarker) || !SameText(a.textFrame, b.textFrame))
    return false;
  for (std::size_t i = 0; i < a.rubberPolygon.size(); ++i)
    if (!SameLine(a.rubberPolygon[i], b.rubberPolygon[i])) return false;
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
  setObjectName(QStringLiteral("canvas"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  resize(editor_.canvas.width(), editor_.canvas.height());
  shown_ = editor_.overlays;
}

QRect CanvasView::overlayBounds(const Overlays& o) const {
  QRect r;
  if (o.rubberLine.visible) r |= LineBounds(o.rubberLine);
  for (const LineOverlay& side : o.rubberPolygon)
    if (side.visible) r |= LineBounds(side);
  if (o.rubberBox.visible) r |= BoxBounds(o.rubberBox.left, o.rubberBox.top, o.rubberBox.width, o.rubberBox.height);
  if (o.selectionFrame.visible) r |= BoxBounds(o.selectionFrame.left, o.selectionFrame.top, o.selectionFrame.width, o.selectionFrame.height);
  if (o.pastedPicture.visible) r |= QRect(QPoint(Px(o.pastedPicture.left), Px(o.pastedPicture.top)), PictureSize(o.pastedPicture, 1));
  if (o.cloneMarker.visible) r |= QRect(QPoint(Px(o.cloneMarker.left), Px(o.cloneMarker.top)), PictureSize(o.cloneMarker, 4));
  if (o.textFrame.visible) {
    const TextOverlay& t = o.textFrame;
    QRect label = BoxBounds(t.left, t.top, t.width, t.height);
    QFontMetrics metrics(ScreenFont(t.font));
    QRect text = metrics.boundingRect(QString::fromStdString(t.text)).translated(label.topLeft() + QPoint(1, 1 + metrics.ascent()));
    r |= label | text;
  }
  return r.isNull() ? r : r.adjusted(-2, -2, 2, 2);
}

void CanvasView::sync() {
  const Surface& image = editor_.canvas.image();
  if (width() != image.width() || height() != image.height()) {
    resize(image.width(), image.height());
    editor_.canvas.takeDirty();
    update();
  } else {
    Rect dirty = editor_.canvas.takeDirty();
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
  QImage image = WrapAsQImage(editor_.canvas.image());
  for (const QRect& r : event->region()) painter.drawImage(r, image, r);
  paintOverlays(painter);
}

void CanvasView::paintOverlays(QPainter& p) {
  const Overlays& o = shown_;
  p.setBrush(Qt::NoBrush);
  if (o.pastedPicture.visible && !o.pastedPicture.picture.empty())
    p.drawImage(QPoint(Px(o.pastedPicture.left), Px(o.pastedPicture.top)), WrapAsQImage(o.pastedPicture.picture));
  if (o.rubberLine.visible) {
    p.setPen(QPen(ToQColor(o.rubberLine.colour), 0, PenStyleOf(o.rubberLine.style)));
    p.drawLine(Px(o.rubberLine.x1), Px(o.rubberLine.y1), Px(o.rubberLine.x2), Px(o.rubberLine.y2));
  }
  p.setPen(QPen(Qt::black, 0, Qt::DotLine));
  for (const LineOverlay& side : o.rubberPolygon)
    if (side.visible) p.drawLine(Px(side.x1), Px(side.y1), Px(side.x2), Px(side.y2));
  if (o.rubberBox.visible) {
    p.setPen(QPen(Qt::black, 0));
    QRect r = BoxBounds(o.rubberBox.left, o.rubberBox.top, o.rubberBox.width, o.rubberBox.height).adjusted(0, 0, -1, -1);
    if (o.rubberBox.ellipse)
      p.drawEllipse(r);
    else
      p.drawRect(r);
  }
  if (o.selectionFrame.visible) {
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    p.drawRect(BoxBounds(o.selectionFrame.left, o.selectionFrame.top, o.selectionFrame.width, o.selectionFrame.height).adjusted(0, 0, -1, -1));
  }
  if (o.cloneMarker.visible) {
    if (!o.cloneMarker.picture.empty())
      p.drawImage(QPoint(Px(o.cloneMarker.left), Px(o.cloneMarker.top)), WrapAsQImage(o.cloneMarker.picture));
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(QRect(QPoint(Px(o.cloneMarker.left), Px(o.cloneMarker.top)), PictureSize(o.cloneMarker, 4)).adjusted(0, 0, -1, -1));
  }
  if (o.textFrame.visible) {
    const TextOverlay& t = o.textFrame;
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
  forward_([&] { CanvasPress(editor_, button, shift, static_cast<float>(at.x()), static_cast<float>(at.y())); });
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  QPointF at = event->position();
  int buttons = Buttons(event->buttons());
  int shift = Shift(event->modifiers());
  forward_([&] { CanvasMove(editor_, buttons, shift, static_cast<float>(at.x()), static_cast<float>(at.y())); });
}

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  int button = Buttons(event->button());
  if (!button) return;
  QPointF at = event->position();
  int shift = Shift(event->modifiers());
  forward_([&] { CanvasRelease(editor_, button, shift, static_cast<float>(at.x()), static_cast<float>(at.y())); });
}

}  // namespace ink
