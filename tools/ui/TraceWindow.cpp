#include "tools/ui/TraceWindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "core/Editor.h"
#include "surface/QtImage.h"
#include "tools/TraceSheet.h"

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
    : ToolWindowBase(forward, [&editor] { CloseTraceWindow(editor); }, parent), editor_(editor) {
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

  // Top-most at the screen's top-left corner.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().topLeft());
  sync();
}

void TraceWindow::sync() {
  const TraceWindowState& trace = editor_.tools.trace;
  if (trace.revision == shownRevision_) return;
  shownRevision_ = trace.revision;
  const QSize size(trace.sheet.width(), trace.sheet.height());
  if (sheet_->size() != size) {
    sheet_->setFixedSize(size);
    fitToSheet();
  }
  sheet_->update();
}

// The window is as large as the sheet plus the button row; a sheet larger
// than the screen scrolls inside it, so "Finished" stays reachable.
void TraceWindow::fitToSheet() {
  QSize sheet = sheet_->size();
  QSize room(4000, 4000);
  if (QScreen* screen = QGuiApplication::primaryScreen()) room = screen->availableGeometry().size() - QSize(16, 48);
  const int buttonRow = ButtonGap + finished_->sizeHint().height() + BottomMargin;
  int areaWidth = std::min(sheet.width(), room.width());
  int areaHeight = std::min(sheet.height(), room.height() - buttonRow);
  const bool across = areaWidth < sheet.width(), down = areaHeight < sheet.height();
  if (down) areaWidth = std::min(areaWidth + scroll_->verticalScrollBar()->sizeHint().width(), room.width());
  if (across)
    areaHeight = std::min(areaHeight + scroll_->horizontalScrollBar()->sizeHint().height(), room.height() - buttonRow);
  const int windowWidth = std::max(areaWidth, ButtonWidth + 8);
  scroll_->setGeometry(0, 0, areaWidth, areaHeight);
  finished_->setGeometry(windowWidth / 2 - ButtonWidth / 2, areaHeight + ButtonGap, ButtonWidth,
                         finished_->sizeHint().height());
  setFixedSize(windowWidth, areaHeight + buttonRow);
}

}  // namespace ink
