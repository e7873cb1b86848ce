// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/ui/ColourReplacementWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "app/FirstShowPlacement.h"
#include "app/FixedBackground.h"
#include "app/QtPlatform.h"
#include "core/Editor.h"

namespace ink {

namespace {

// Builds the small Qt tool window with three colour scales and keeps each scale's marker and
// number in step with one shared ColourReplacementModel. A mouse event on a scale is turned into a
// button mask and a model coordinate, then goes through the window's scaleMouse, which updates the
// model, the label and the drawing. Done and Cancel pass their work to the editor through the
// forwarder. The registration at the end gives the platform one callback that opens or closes the
// window and one that tells whether it is visible.
const QColor FormGrey(0xC0, 0xC0, 0xC0);
// baseLine and marker of each scale: red, green (&H0000C000) and blue.
const QColor ChannelColours[3] = {QColor(0xFF, 0, 0), QColor(0, 0xC0, 0), QColor(0, 0, 0xFF)};

// Packs the buttons into a mask, left 1, right 2, middle 4, so left and right held together give
// 3. A single button converts to the same flag type, so press and release can use this too.
int Buttons(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
         (buttons & Qt::MiddleButton ? 4 : 0);
}

// channelScales(i): the axis across the middle and the marker through the whole height.
class ScaleView final : public QWidget {
 public:
  ScaleView(int channel, const ColourReplacementModel& model, ColourReplacementWindow* form)
      : QWidget(form), channel_(channel), model_(model), form_(form) {
    setFixedSize(static_cast<int>(ColourReplacementModel::ScaleWidth),
                 static_cast<int>(ColourReplacementModel::ScaleHeight));
    setAutoFillBackground(true);
    setPalette(OnFixedBackground(palette(), FormGrey));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(ChannelColours[channel_]);
    // Pixels per model unit; forward() applies the inverse. On a widget twice ScaleWidth wide, a
    // marker at 50 is drawn at pixel 100, and a click at pixel 100 reads as 50.
    const double unitX = width() / ColourReplacementModel::ScaleWidth;
    const double unitY = height() / ColourReplacementModel::ScaleHeight;
    const double axis = ColourReplacementModel::AxisY * unitY;
    painter.drawLine(QLineF(0, axis, width(), axis));
    const double marker = model_.marker(channel_) * unitX;
    painter.drawLine(QLineF(marker, -10 * unitY, marker, 60 * unitY));
  }
  void mousePressEvent(QMouseEvent* event) override { forward(Buttons(event->button()), event); }
  void mouseMoveEvent(QMouseEvent* event) override { forward(Buttons(event->buttons()), event); }
  // The released button is already gone from buttons() by now, so button() is what still names it.
  void mouseReleaseEvent(QMouseEvent* event) override { forward(Buttons(event->button()), event); }

 private:
  void forward(int buttons, QMouseEvent* event) {
    form_->scaleMouse(channel_, buttons, event->position().x() * ColourReplacementModel::ScaleWidth / width());
  }

  int channel_;
  // Refers to the window's own model, so each repaint reads the current marker without a copy to
  // synchronise.
  const ColourReplacementModel& model_;
  ColourReplacementWindow* form_;
};

}  // namespace

ColourReplacementWindow::ColourReplacementWindow(Editor& editor, Forwarder forward, QWidget* mainWindow)
    : ToolWindowBase(std::move(forward), {}, mainWindow, Qt::MSWindowsFixedSizeDialogHint), editor_(editor) {
  setObjectName(QStringLiteral("ColourReplacementWindow"));
  setWindowTitle(QStringLiteral("Colour Replacement"));
  setPalette(OnFixedBackground(palette(), FormGrey));
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  auto* ends = new QHBoxLayout;
  auto* label1 = new QLabel(QStringLiteral("-100"), this);
  label1->setObjectName(QStringLiteral("markerHint"));
  auto* label2 = new QLabel(QStringLiteral("+100"), this);
  label2->setObjectName(QStringLiteral("levelHint"));
  ends->addWidget(label1);
  ends->addStretch();
  ends->addWidget(label2);
  layout->addLayout(ends);

  for (int i = 0; i < 3; ++i) {
    scales_[i] = new ScaleView(i, model_, this);
    scales_[i]->setObjectName(QStringLiteral("channelScale%1").arg(i));
    layout->addWidget(scales_[i]);
  }

  auto* values = new QGridLayout;
  const char* names[3] = {"Red:", "Green:", "Blue:"};
  for (int i = 0; i < 3; ++i) {
    auto* name = new QLabel(QString::fromLatin1(names[i]), this);
    name->setObjectName(QStringLiteral("channelName%1").arg(i));
    values_[i] = new QLabel(this);
    values_[i]->setObjectName(QStringLiteral("levelLabel%1").arg(i));
    // Reserves room for a three-digit negative value, so the fixed-size layout does not shift as
    // the numbers change.
    values_[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-100")));
    // All three channels share one grid row: channel i has its name in column 2i and its value in
    // 2i + 1, so blue takes columns 4 and 5.
    values->addWidget(name, 0, 2 * i);
    values->addWidget(values_[i], 0, 2 * i + 1);
  }
  layout->addLayout(values);

  auto* buttons = new QHBoxLayout;
  done_ = new QPushButton(QStringLiteral("Done"), this);
  done_->setObjectName(QStringLiteral("doneButton"));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cancelButton"));
  buttons->addWidget(done_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (int i = 0; i < 3; ++i) values_[i]->setText(QString::fromStdString(model_.label(i)));
  connect(done_, &QPushButton::clicked, this, [this] {
    // Copied at the click, so the handler applies these levels even if the forwarder runs it
    // later. It still reaches editor_ through this, so the window must exist when it runs.
    const ColourReplacementModel model = model_;
    forward_([this, model] { ColourReplacementDone(editor_, model); });
  });
  connect(cancel_, &QPushButton::clicked, this, [this] { forward_([this] { ColourReplacementCancel(editor_); }); });
  adjustSize();
}

void ColourReplacementWindow::scaleMouse(int i, int buttons, double x) {
  // The model must take the event first: the label is read from it here, and the repaint that
  // update() schedules reads the marker from it.
  model_.mouse(i, buttons, static_cast<float>(x));
  values_[i]->setText(QString::fromStdString(model_.label(i)));
  scales_[i]->update();
}

void ColourReplacementWindow::placeAtTopRight() {
  QScreen* screen = this->screen();
  if (!screen) return;
  QRect area = screen->availableGeometry();
  // The frame's width counts, so the border also stays inside the available area: with the area at
  // x 0, 1920 wide, and a 300-pixel frame, the window goes to x 1620.
  move(area.x() + area.width() - frameGeometry().width(), area.y());
}

void ColourReplacementWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  PlaceOnFirstShow(this, placed_, [this] { placeAtTopRight(); });
}

void RegisterColourReplacementWindow(QtPlatform& platform, Editor& editor, QWidget* mainWindow, Forwarder forward) {
  // An empty forwarder is replaced by a direct call, so the buttons can invoke forward_
  // unconditionally.
  if (!forward) forward = [](const std::function<void()>& handler) { handler(); };
  // Both callbacks share this one slot. The QPointer becomes null when the window is deleted, so
  // the next open creates a new one, while a surviving window is reused. The editor is held by
  // reference and must outlive the callbacks.
  auto window = std::make_shared<QPointer<ColourReplacementWindow>>();
  platform.registerToolWindow(
      ToolWindow::ColourReplacement,
      [window, &editor, mainWindow, forward](bool open) {
        if (!open) {
          if (*window) (*window)->closeFromCore();
          return;
        }
        if (!*window) *window = new ColourReplacementWindow(editor, forward, mainWindow);
        (*window)->show();
        (*window)->raise();
        (*window)->activateWindow();
      },
      [window] { return *window && (*window)->isVisible(); });
}

}  // namespace ink
