// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RulerWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "core/Editor.h"
#include "core/Rulers.h"
#include "surface/Numbers.h"
#include "surface/QtImage.h"

namespace ink {

namespace {
// Shows one of the editor's two rulers and keeps almost nothing itself. The constructor gives the
// base class the closing action that fits the direction, and state() picks the matching half of
// the shell's ruler state on each call. sync() compares revisions and asks for a repaint, and
// paintEvent() then reads the scale and lines straight from that state. A change in the core
// therefore appears only once its revision differs and sync() is called.
QColor ToQColor(ColourValue c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
// A ruler position in whole pixels, rounded as every drawing position is.
int Px(double centimetres) { return static_cast<int>(RoundHalfEven(RulerPixels(centimetres))); }
}  // namespace

RulerWindow::RulerWindow(Editor& editor, Forwarder forward, Direction direction, QWidget* parent)
    : ToolWindowBase(
          forward,
          [&editor, direction] {
            if (direction == Direction::Horizontal)
              CloseHorizontalRuler(editor);
            else
              CloseVerticalRuler(editor);
          },
          parent),
      editor_(editor),
      direction_(direction) {
  setObjectName(direction == Direction::Horizontal ? QStringLiteral("HorizontalRuler")
                                                   : QStringLiteral("VerticalRuler"));
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  // Top-most at the screen's top-left corner; both rulers start there.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().topLeft());
  // Takes size and caption from the core before the window is first shown.
  sync();
}

const RulerWindowState& RulerWindow::state() const {
  const RulerState& rulers = editor_.shell.rulers;
  return direction_ == Direction::Horizontal ? rulers.horizontal : rulers.vertical;
}

void RulerWindow::sync() {
  const RulerWindowState& ruler = state();
  // An unchanged revision ends the call here, so frequent calls stay cheap. shownRevision_ starts
  // at the largest unsigned value, so the first call goes through for any other revision.
  if (ruler.revision == shownRevision_) return;
  shownRevision_ = ruler.revision;
  // A width or height of zero leaves the window's present size alone.
  if (ruler.width > 0 && ruler.height > 0) setFixedSize(ruler.width, ruler.height);
  QString caption = QString::fromStdString(ruler.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  update();
}

void RulerWindow::paintEvent(QPaintEvent*) {
  const RulerWindowState& ruler = state();
  QPainter painter(this);
  // The scale goes down first and the marker last, so the marker covers the base line where they
  // meet.
  if (!ruler.scale.image().empty()) painter.drawImage(0, 0, WrapAsQImage(ruler.scale.image()));
  for (const LineOverlay* line : {&ruler.baseLine, &ruler.marker}) {
    if (!line->visible) continue;
    painter.setPen(QPen(ToQColor(line->colour), 1));
    painter.drawLine(Px(line->x1), Px(line->y1), Px(line->x2), Px(line->y2));
  }
}

}  // namespace ink
