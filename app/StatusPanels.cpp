#include "app/StatusPanels.h"

#include <QDateTime>
#include <algorithm>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>

#include "app/Artwork.h"
#include "app/PacedUpdate.h"
#include "core/Editor.h"
#include "core/StatusBar.h"
#include "surface/QtImage.h"

namespace ink {

namespace {

constexpr int CursorPanelMs = 100;

struct PanelLook {
  const char* tip;
  int width;  // pixels; 0 takes the rest
};

// Panels 1..11 (index 0 unused).
const PanelLook PanelRows[12] = {{"", 0},
                             {"Progress Indication", 252},
                             {"Picture Filename", 0},
                             {"Cursor Position", 50},
                             {"Picture Size", 54},
                             {"System Date", 72},
                             {"System Time", 50},
                             {"", 4},
                             {"Selected Tool", 80},
                             {"Left Button Colour", 30},
                             {"Swap Button colours", 26},
                             {"Right Button Colour", 30}};

// A panel that reports a click with the left button.
class PanelLabel : public QLabel {
 public:
  PanelLabel(std::function<void()> onClick, QWidget* parent) : QLabel(parent), onClick_(std::move(onClick)) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
    QLabel::mouseReleaseEvent(event);
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

StatusPanels::StatusPanels(Editor& editor, Forwarder forward, QWidget* parent)
    : QStatusBar(parent), editor_(editor), forward_(std::move(forward)) {
  setObjectName(QStringLiteral("statusBar"));
  setSizeGripEnabled(false);
  QFont small = font();
  small.setPointSizeF(8);
  setFont(small);
  // One row of its own keeps the gaps between the panels narrow.
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  for (int n = 1; n <= 11; ++n) {
    auto* label = new PanelLabel(
        [this, n] { forward_([this, n] { StatusPanelClick(editor_, n); }); }, row);
    label->setObjectName(QStringLiteral("Panel%1").arg(n));
    label->setToolTip(QString::fromUtf8(PanelRows[n].tip));
    label->setAccessibleName(QString::fromUtf8(PanelRows[n].tip));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(n >= 9 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    label->setMinimumHeight(18);
    if (PanelRows[n].width > 0)
      label->setFixedWidth(PanelRows[n].width);
    else  // a long file name is cut short rather than widening the window
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(label, PanelRows[n].width > 0 ? 0 : 1);
    panels_[n] = label;
  }
  addWidget(row, 1);
  // Date and time take the room the system's formats need.
  QFontMetrics metrics(panels_[PanelDate]->font());
  QLocale locale = QLocale::system();
  QDateTime widest(QDate(2026, 12, 28), QTime(23, 58, 58));
  panels_[PanelDate]->setFixedWidth(metrics.horizontalAdvance(locale.toString(widest.date(), QLocale::ShortFormat)) + 10);
  panels_[PanelTime]->setFixedWidth(metrics.horizontalAdvance(locale.toString(widest.time(), QLocale::ShortFormat)) + 10);
  panels_[PanelSwap]->setPixmap(SwapColoursPicture());
  // The panels of a fixed width get the row's height as a fixed height too:
  // a new text (the pointer position, with every move; the time) then repaints
  // its panel alone instead of laying out the whole bar again.
  int rowHeight = 0;
  for (int n = 1; n <= 11; ++n) rowHeight = std::max(rowHeight, panels_[n]->sizeHint().height());
  for (int n = 1; n <= 11; ++n)
    if (PanelRows[n].width > 0) panels_[n]->setFixedHeight(rowHeight);
  // A number that changes faster than it can be read: ten times a second is plenty.
  cursorPacer_ = new PacedUpdate(
      [this] { panels_[PanelCursor]->setText(QString::fromStdString(shownTexts_[PanelCursor])); }, this,
      CursorPanelMs);
  refreshClock();
  sync();
}

// Panel 7 is a narrow gap at 100 %; any other zoom is written there, and the
// panel widens to hold it.
void StatusPanels::showZoom() {
  const std::string& zoom = editor_.panels[PanelEmpty];
  if (shownTexts_[PanelEmpty] == zoom) return;
  shownTexts_[PanelEmpty] = zoom;
  QLabel* panel = panels_[PanelEmpty];
  panel->setText(QString::fromStdString(zoom));
  panel->setFixedWidth(zoom.empty() ? PanelRows[PanelEmpty].width
                                    : panel->fontMetrics().horizontalAdvance(QStringLiteral("16.7%")) + 10);
}

void StatusPanels::refreshClock() {
  // The texts are made again only when the second changed.
  const qint64 second = QDateTime::currentSecsSinceEpoch();
  if (second == shownClockSecond_) return;
  shownClockSecond_ = second;
  QDateTime now = QDateTime::currentDateTime();
  QLocale locale = QLocale::system();
  QString date = locale.toString(now.date(), QLocale::ShortFormat);
  QString time = locale.toString(now.time(), QLocale::ShortFormat);
  if (panels_[PanelDate]->text() != date) panels_[PanelDate]->setText(date);
  if (panels_[PanelTime]->text() != time) panels_[PanelTime]->setText(time);
}

void StatusPanels::showProgressPicture(bool always) {
  const Surface& picture = editor_.progressPanelPicture;
  const void* pixels = picture.empty() ? nullptr : picture.data();
  if (pixels == shownProgress_ && !always) return;
  shownProgress_ = pixels;
  if (pixels)
    panels_[PanelProgress]->setPixmap(QPixmap::fromImage(WrapAsQImage(picture)));
  else
    panels_[PanelProgress]->clear();
}

void StatusPanels::repaintProgressNow() {
  showProgressPicture(true);
  panels_[PanelProgress]->repaint();
}

void StatusPanels::sync() {
  for (int n : {PanelFileName, PanelSize, PanelTool}) {
    if (shownTexts_[n] == editor_.panels[n]) continue;
    shownTexts_[n] = editor_.panels[n];
    panels_[n]->setText(QString::fromStdString(editor_.panels[n]));
  }
  // The pointer's position changes with every move: it is shown once a frame.
  if (shownTexts_[PanelCursor] != editor_.panels[PanelCursor]) {
    shownTexts_[PanelCursor] = editor_.panels[PanelCursor];
    cursorPacer_->request();
  }
  showZoom();
  showProgressPicture(false);
  // The swatches are the images of leftColourSwatch and rightColourSwatch.
  ColourValue left = editor_.shell.leftColourSwatch.image().pixel(0, 0);
  ColourValue right = editor_.shell.rightColourSwatch.image().pixel(0, 0);
  if (left != shownLeft_) {
    shownLeft_ = left;
    panels_[PanelLeftColour]->setPixmap(QPixmap::fromImage(ToQImage(editor_.shell.leftColourSwatch.image())));
  }
  if (right != shownRight_) {
    shownRight_ = right;
    panels_[PanelRightColour]->setPixmap(QPixmap::fromImage(ToQImage(editor_.shell.rightColourSwatch.image())));
  }
}

}  // namespace ink
