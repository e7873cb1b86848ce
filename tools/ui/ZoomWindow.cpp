// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ui/ZoomWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QSlider>

#include "core/Editor.h"
#include "surface/QtImage.h"
#include "tools/ZoomController.h"

namespace ink {

namespace {
const QColor ZoomGrey(0xC0, 0xC0, 0xC0);
}

MagnifiedView::MagnifiedView(const Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("magnified"));
  setFixedSize(ZoomViewSide, ZoomViewSide);
  setCursor(Qt::CrossCursor);
}

void MagnifiedView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Held by reference, so each paint reads the core's current view; an empty one, with nothing to
  // magnify, gives a plain grey square.
  const Surface& view = editor_.tools.zoom.magnified;
  if (view.empty())
    painter.fillRect(rect(), ZoomGrey);
  else
    painter.drawImage(rect(), WrapAsQImage(view));  // one to one: the core already stretched it

  // The crosshair through the middle, dotted, inverting what lies below.
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  // XOR with white flips every colour bit, so the crosshair shows on light and dark alike: over
  // the grey 0xC0 it comes out as 0x3F.
  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  const int middleX = width() / 2, middleY = height() / 2;
  painter.drawLine(middleX, 0, middleX, height() - 1);
  painter.drawLine(0, middleY, width() - 1, middleY);
}

ZoomWindow::ZoomWindow(Editor& editor, Forwarder forward, QWidget* parent)
    : ToolWindowBase(
          forward, [&editor] { CloseZoomWindow(editor); }, parent),
      editor_(editor) {
  setObjectName(QStringLiteral("ZoomWindow"));
  setAutoFillBackground(true);
  setPalette(QPalette(ZoomGrey));

  slider_ = new QSlider(Qt::Vertical, this);
  slider_->setObjectName(QStringLiteral("magnification"));
  slider_->setRange(1, 15);
  slider_->setPageStep(1);
  slider_->setTickPosition(QSlider::TicksRight);
  slider_->setTickInterval(1);
  slider_->setToolTip(QStringLiteral("Magnification"));
  // Only reports the new value to the core through the forwarder; the picture changes when sync()
  // sees a new revision.
  connect(slider_, &QSlider::valueChanged, this,
          [this](int value) { forward_([this, value] { ZoomSliderChange(editor_, value); }); });

  view_ = new MagnifiedView(editor_, this);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(slider_);
  layout->addWidget(view_, 0, Qt::AlignCenter);
  // Must come last, since sync() dereferences both slider_ and view_.
  sync();
}

void ZoomWindow::sync() {
  const ZoomWindowState& zoom = editor_.tools.zoom;
  // The revision alone decides whether anything is refreshed, so a state change that leaves it as
  // it was stays unseen here.
  if (zoom.revision == shownRevision_) return;
  shownRevision_ = zoom.revision;
  QString caption = QString::fromStdString(zoom.caption);
  if (windowTitle() != caption) setWindowTitle(caption);
  if (slider_->value() != zoom.magnification) {
    // Without the blocker, setValue() would emit valueChanged and send the core's own value back
    // to it as a slider change.
    QSignalBlocker quiet(slider_);
    slider_->setValue(zoom.magnification);
  }
  view_->update();
}

void ZoomWindow::placeAtLowerLeft(int statusBarHeight) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect area = screen->geometry();
  // Before the window manager has framed the window, count a title bar's height.
  int frame = frameGeometry().height() > height() ? frameGeometry().height() - height() : 30;
  // QRect::bottom() is top + height - 1, hence the + 1. On a screen 1080 high from 0, with a size
  // hint of 208, a frame of 30 and a status bar of 20, y is 1080 - 238 - 20 = 822.
  move(area.left(), area.bottom() + 1 - (sizeHint().height() + frame) - statusBarHeight);
}

}  // namespace ink
