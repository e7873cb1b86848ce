// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SplashScreen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>

#include "app/Artwork.h"
#include "core/Platform.h"
#include "core/Splash.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

// Builds the splash window, holds it up for a minimum time and pairs the hourglass pointer with
// its removal. The constructor lays out the labels and takes the opening time as its last step, so
// the time spent building does not count. finish() waits from that moment, gives the pointer back
// and closes the window.
QLabel* SplashText(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(15.75);
  label->setFont(font);
  label->adjustSize();
  return label;
}
}  // namespace

SplashScreen::SplashScreen(Platform& platform, double closeAfterMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), platform_(platform), unloadMs_(closeAfterMs) {
  setObjectName(QStringLiteral("SplashScreen"));
  // Qt keeps override cursors on a stack, so this one needs exactly one restore; busy_ remembers
  // that it is owed.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  busy_ = true;
  setWindowTitle(QStringLiteral("Inkpanel"));
  setAutoFillBackground(true);
  setPalette(QPalette(QColor(0xE0, 0xE0, 0xE0)));
  setFixedSize(TwipsToPixels(5475), TwipsToPixels(3195));
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - QPoint(width() / 2, height() / 2));

  QLabel* maker = SplashText(QStringLiteral("ottrel"), this);
  maker->move(width() - maker->width() - 12, 8);
  QLabel* name = SplashText(QStringLiteral("Inkpanel"), this);
  name->setObjectName(QStringLiteral("AppName"));
  auto* icon = new QLabel(this);
  icon->setPixmap(ProgramIcon().pixmap(32, 32));
  icon->resize(32, 32);
  // Icon, a gap of 10 and the name are centred as one row. In a window 400 wide, a name 100 wide
  // makes a row of 142, so the icon starts at 129 and the name at 171.
  int rowWidth = icon->width() + 10 + name->width();
  int left = (width() - rowWidth) / 2, middle = height() / 2;
  icon->move(left, middle - 16);
  name->move(left + icon->width() + 10, middle - name->height() / 2);
  // BackgroundPicture: laid over the whole window inside a 1-pixel margin; it has no picture.
  auto* background = new QLabel(this);
  // Created last, so it is stacked above the other labels.
  background->setObjectName(QStringLiteral("BackgroundPicture"));
  background->setAttribute(Qt::WA_TransparentForMouseEvents);
  background->setGeometry(1, 1, width() - 2, height() - 2);
  loadTime_ = platform_.monotonicMs();
}

void SplashScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Unlike update(), repaint() paints without waiting for the event loop.
  repaint();  // Activate: shown at once
}

void SplashScreen::finish() {
  // The 5 ms sleep keeps the wait from spinning the processor.
  WaitSince(platform_, loadTime_, unloadMs_, [] { QThread::msleep(5); });
  // A second call must not take away an override cursor set by someone else.
  if (busy_) {
    QApplication::restoreOverrideCursor();
    busy_ = false;
  }
  close();
}

}  // namespace ink
