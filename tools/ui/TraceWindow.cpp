// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ui/TraceWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "core/Editor.h"
#include "surface/QtImage.h"
#include "tools/TraceSheet.h"
#include "tools/ui/TracePlacement.h"
#include "surface/Numbers.h"

namespace ink {

namespace {
constexpr int ButtonWidth = 57;  // 855 twips
constexpr int ButtonGap = 3;     // 50 twips between the sheet and the button
constexpr int BottomMargin = 8;
}  // namespace

TraceSheetView::TraceSheetView(const Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(QStringLiteral("sheet"));
}

void TraceSheetView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const Surface& sheet = editor_.tools.trace.sheet.image();
  painter.fillRect(event->rect(), Qt::white);
  if (!sheet.empty()) painter.drawImage(event->rect(), WrapAsQImage(sheet), event->rect());
}

TraceWindow::TraceWindow(Editor& editor, Forwarder forward, QWidget* parent)
    : ToolWindowBase(
          forward, [&editor] { CloseTraceWindow(editor); }, parent),
      editor_(editor) {
  setObjectName(QStringLiteral("TraceWindow"));
  setWindowTitle(QStringLiteral("Trace"));

  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  sheet_ = new TraceSheetView(editor_, scroll_);
  scroll_->setWidget(sheet_);

  finished_ = new QPushButton(QStringLiteral("Finished"), this);
  finished_->setObjectName(QStringLiteral("finishedButton"));
  connect(finished_, &QPushButton::clicked, this, [this] { forward_([this] { TraceFinished(editor_); }); });

  sync();
}

void TraceWindow::sync() {
  const TraceWindowState& trace = editor_.tools.trace;
  if (trace.revision != shownRevision_) {
    shownRevision_ = trace.revision;
    const QSize size(trace.sheet.width(), trace.sheet.height());
    if (sheet_->size() != size) {
      sheet_->setFixedSize(size);
      fitToSheet();
      shownOffset_.reset();
    }
    sheet_->update();
  }
  followCanvasView();
}

// A sheet larger than the window shows the part of itself the main view
// shows of the canvas, and follows that view as it scrolls.
void TraceWindow::followCanvasView() {
  const QPoint offset(static_cast<int>(std::lround(-editor_.shell.canvasLeft / TwipsPerPixel)),
                      static_cast<int>(std::lround(-editor_.shell.canvasTop / TwipsPerPixel)));
  if (shownOffset_ == offset) return;
  shownOffset_ = offset;
  scroll_->horizontalScrollBar()->setValue(offset.x());
  scroll_->verticalScrollBar()->setValue(offset.y());
}

// The window is as large as the sheet plus the button row, where it leaves
// the canvas view free (tools/ui/TracePlacement.h): the strokes for the sheet
// are dragged on the canvas. A sheet larger than that room scrolls inside
// the window, so "Finished" stays reachable.
void TraceWindow::fitToSheet() {
  const QSize sheet = sheet_->size();
  const int buttonRow = ButtonGap + finished_->sizeHint().height() + BottomMargin;
  const QSize bars(scroll_->verticalScrollBar()->sizeHint().width(),
                   scroll_->horizontalScrollBar()->sizeHint().height());
  QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
  // The frame the window manager adds: this window's own once shown, else the main window's.
  const QWidget* framed = isVisible() || !main ? static_cast<const QWidget*>(this) : main;
  const QSize frame = framed->frameGeometry().size() - framed->size();
  const QRect mainFrame = main ? main->frameGeometry() : QRect();
  const QWidget* view = main ? main->findChild<QWidget*>(QStringLiteral("canvasViewport")) : nullptr;
  const QRect canvasView = view ? QRect(view->mapToGlobal(QPoint(0, 0)), view->size()) : mainFrame;
  QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 4000, 4000);

  const QSize whole(std::max(sheet.width(), ButtonWidth + 8), sheet.height() + buttonRow);
  const QSize smallest(ButtonWidth + 8 + bars.width(), buttonRow + 4 * bars.height());
  const QRect place = TraceWindowPlace(room, mainFrame, canvasView, whole + frame, smallest + frame);
  const QSize inner = place.size() - frame;
  QSize area(inner.width(), inner.height() - buttonRow);
  if (sheet.width() <= area.width() && sheet.height() <= area.height()) area = sheet;
  const int windowWidth = std::max(area.width(), ButtonWidth + 8);
  scroll_->setGeometry(0, 0, area.width(), area.height());
  finished_->setGeometry(windowWidth / 2 - ButtonWidth / 2, area.height() + ButtonGap, ButtonWidth,
                         finished_->sizeHint().height());
  setFixedSize(windowWidth, area.height() + buttonRow);
  move(place.topLeft());
}

}  // namespace ink
