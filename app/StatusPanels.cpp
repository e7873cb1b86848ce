// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusPanels.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

#include "app/AccessibleNames.h"
#include "app/Artwork.h"
#include "app/PacedUpdate.h"
#include "core/Editor.h"
#include "core/StatusBar.h"
#include "document/PictureNames.h"
#include "surface/QtImage.h"

namespace ink {

namespace {

constexpr int CursorPanelMs = 100;
// How much longer a waiting position waits for a frame of the canvas before it shows on its own.
constexpr int CursorPanelSlackMs = 10;
constexpr int SizedToText = -1;

struct PanelLook {
  const char* tip;
  int width;  // pixels; 0 takes the rest; SizedToText: its widest text (fitToWidth)
};

// Panels 1..11 (index 0 unused).
const PanelLook PanelRows[12] = {{"", 0},
                                 {"Progress Indication", 252},
                                 {"Picture Filename", 0},
                                 {"Cursor Position", SizedToText},
                                 {"Picture Size", SizedToText},
                                 {"System Date", SizedToText},
                                 {"System Time", SizedToText},
                                 {"", 4},
                                 {"Selected Tool", SizedToText},
                                 {"Left Button Colour", 30},
                                 {"Swap Button colours", 26},
                                 {"Right Button Colour", 30}};

constexpr int TextIndent = 3;  // pixels between a panel's frame and its text, each side
constexpr int BarMargins = 8;

// A panel that reports a click with the left button. A text too long for it
// (only a long file name can be) is shown shortened with a mark, never cut
// off without one; text() and the accessible name keep it whole.
class PanelLabel : public QLabel {
 public:
  PanelLabel(std::function<void()> onClick, Qt::TextElideMode elide, QWidget* parent)
      : QLabel(parent), onClick_(std::move(onClick)), elide_(elide) {}

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onClick_();
    QLabel::mouseReleaseEvent(event);
  }
  void paintEvent(QPaintEvent* event) override {
    const QRect room = contentsRect().adjusted(TextIndent, 0, -TextIndent, 0);
    if (text().isEmpty() || fontMetrics().horizontalAdvance(text()) <= room.width()) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(room, static_cast<int>(alignment()), fontMetrics().elidedText(text(), elide_, room.width()));
  }

 private:
  std::function<void()> onClick_;
  Qt::TextElideMode elide_;
};

// The widest digit of the font, for numbers of up to four digits.
QChar WidestDigit(const QFontMetrics& metrics) {
  QChar widest = QLatin1Char('0');
  for (char c = '1'; c <= '9'; ++c)
    if (metrics.horizontalAdvance(QLatin1Char(c)) > metrics.horizontalAdvance(widest)) widest = QLatin1Char(c);
  return widest;
}

int WidestOf(const QFontMetrics& metrics, const QStringList& texts) {
  int widest = 0;
  for (const QString& text : texts) widest = std::max(widest, metrics.horizontalAdvance(text));
  return widest;
}

}  // namespace

StatusPanels::StatusPanels(Editor& editor, Forwarder forward, PacedUpdate& frames, QWidget* parent)
    : QStatusBar(parent), editor_(editor), forward_(std::move(forward)), frames_(frames) {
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
    auto* label = new PanelLabel([this, n] { forward_([this, n] { StatusPanelClick(editor_, n); }); },
                                 n == PanelFileName ? Qt::ElideMiddle : Qt::ElideRight, row);
    label->setObjectName(QStringLiteral("Panel%1").arg(n));
    label->setToolTip(QString::fromUtf8(PanelRows[n].tip));
    // A screen reader reads a panel's text as its name and the tip as its description.
    label->setAccessibleDescription(QString::fromUtf8(PanelRows[n].tip));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setIndent(TextIndent);
    label->setAlignment(n >= 9 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    label->setMinimumHeight(18);
    if (PanelRows[n].width > 0)
      label->setFixedWidth(PanelRows[n].width);
    else if (PanelRows[n].width == 0)  // a long file name is shortened rather than widening the window
      label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(label, PanelRows[n].width > 0 ? 0 : 1);
    panels_[n] = label;
  }
  addWidget(row, 1);
  panels_[PanelSwap]->setPixmap(SwapColoursPicture());
  panels_[PanelSwap]->setAccessibleName(QString::fromUtf8(PanelRows[PanelSwap].tip));
  fitToWidth(QWIDGETSIZE_MAX, {});
  // The panels of a fixed width get the row's height as a fixed height too:
  // a new text (the pointer position, with every move; the time) then repaints
  // its panel alone instead of laying out the whole bar again.
  int rowHeight = 0;
  for (int n = 1; n <= 11; ++n) rowHeight = std::max(rowHeight, panels_[n]->sizeHint().height());
  for (int n = 1; n <= 11; ++n)
    if (PanelRows[n].width != 0) panels_[n]->setFixedHeight(rowHeight);
  pointerPositionLater_.setSingleShot(true);
  connect(&pointerPositionLater_, &QTimer::timeout, this, [this] { showPointerPosition(); });
  frames_.onFrame([this] { showPointerPosition(); });
  refreshClock();
  sync();
}

// The pointer's position changes faster than it can be read: it is shown at
// most ten times a second. While a stroke goes on it goes with a frame the
// canvas shows anyway, so the window goes to the screen once for both; once
// the pointer rests, a timer shows where it stopped.
void StatusPanels::showPointerPosition() {
  const std::string& position = shownTexts_[PanelCursor];
  if (pointerPositionShown_ == position) return;
  const qint64 age = pointerPositionAge_.isValid() ? pointerPositionAge_.elapsed() : CursorPanelMs;
  if (age < CursorPanelMs) {
    if (!pointerPositionLater_.isActive())
      pointerPositionLater_.start(static_cast<int>(CursorPanelMs - age) + CursorPanelSlackMs);
    return;
  }
  pointerPositionLater_.stop();
  pointerPositionShown_ = position;
  pointerPositionAge_.start();
  panels_[PanelCursor]->setText(QString::fromStdString(position));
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
  keepMinimumWidth();
}

// The room the zoom panel gains comes out of the file name panel's least
// width (a longer name is shortened with a mark), so the bar, and with it the
// window, needs no more width at any zoom than at 100 %.
void StatusPanels::keepMinimumWidth() {
  const int gained = panels_[PanelEmpty]->maximumWidth() - PanelRows[PanelEmpty].width;
  panels_[PanelFileName]->setMinimumWidth(std::max(0, fileNameLeast_ - std::max(0, gained)));
}

void StatusPanels::fitToWidth(int width, const QStringList& toolNames) {
  QStringList pictureNames;
  for (const char* name : ProgramPictureNames) pictureNames << QString::fromUtf8(name);
  const QLocale locale = QLocale::system();
  for (qreal size = 8.0;; size -= 0.5) {
    QFont font = this->font();
    font.setPointSizeF(size);
    setFont(font);
    const QFontMetrics metrics(font);
    const QString digits(4, WidestDigit(metrics));
    // The widest of each panel's texts: the pointer anywhere within four digits
    // of the canvas, either way; the largest picture; every month and hour.
    QStringList dates, times;
    for (int month = 1; month <= 12; ++month) dates << locale.toString(QDate(2026, month, 28), QLocale::ShortFormat);
    for (int hour = 0; hour < 24; ++hour) times << locale.toString(QTime(hour, 58, 58), ClockFormat(locale));
    const std::pair<int, int> widest[] = {
        {PanelCursor, WidestOf(metrics, {QLatin1Char('-') + digits + QStringLiteral(",-") + digits})},
        {PanelSize, WidestOf(metrics, {digits + QLatin1Char(',') + digits})},
        {PanelDate, WidestOf(metrics, dates)},
        {PanelTime, WidestOf(metrics, times)},
        {PanelTool, WidestOf(metrics, toolNames)}};
    const int frame = 2 * panels_[PanelCursor]->frameWidth() + 2 * TextIndent;
    for (auto [panel, text] : widest) panels_[panel]->setFixedWidth(text + frame);
    fileNameLeast_ = WidestOf(metrics, pictureNames) + frame;
    keepMinimumWidth();
    // The bar keeps a few pixels of its own around the row of panels.
    if (panels_[PanelFileName]->parentWidget()->minimumSizeHint().width() + BarMargins <= width || size <= 6.0) break;
  }
}

QString ClockFormat(const QLocale& locale) {
  static const QRegularExpression seconds(QStringLiteral("[^A-Za-z']*s+"));
  return locale.timeFormat(QLocale::ShortFormat).remove(seconds);
}

int StatusPanels::msToNextClockChange() const {
  constexpr int Minute = 60000;
  return Minute + 1 - static_cast<int>(QDateTime::currentMSecsSinceEpoch() % Minute);
}

void StatusPanels::refreshClock() {
  QDateTime now = QDateTime::currentDateTime();
  QLocale locale = QLocale::system();
  QString date = locale.toString(now.date(), QLocale::ShortFormat);
  QString time = locale.toString(now.time(), ClockFormat(locale));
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
  // The bar's number, for a screen reader.
  const bool shown = editor_.menu.get(Command::ProgressBar).checked && editor_.filters.drawnPercent >= 0;
  panels_[PanelProgress]->setAccessibleName(shown ? QStringLiteral("%1%").arg(editor_.filters.drawnPercent)
                                                  : QString());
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
  // The pointer's position changes with every move: a frame shows it (showPointerPosition).
  if (shownTexts_[PanelCursor] != editor_.panels[PanelCursor]) {
    shownTexts_[PanelCursor] = editor_.panels[PanelCursor];
    frames_.request();
  }
  showZoom();
  showProgressPicture(false);
  // The swatches are the images of leftColourSwatch and rightColourSwatch.
  ColourValue left = editor_.shell.leftColourSwatch.image().pixel(0, 0);
  ColourValue right = editor_.shell.rightColourSwatch.image().pixel(0, 0);
  if (left != shownLeft_) {
    shownLeft_ = left;
    panels_[PanelLeftColour]->setPixmap(QPixmap::fromImage(ToQImage(editor_.shell.leftColourSwatch.image())));
    panels_[PanelLeftColour]->setAccessibleName(ColourName(left));
  }
  if (right != shownRight_) {
    shownRight_ = right;
    panels_[PanelRightColour]->setPixmap(QPixmap::fromImage(ToQImage(editor_.shell.rightColourSwatch.image())));
    panels_[PanelRightColour]->setAccessibleName(ColourName(right));
  }
}

}  // namespace ink
