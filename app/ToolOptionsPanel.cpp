// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ToolOptionsPanel.h"

#include <QRadioButton>

#include "app/Artwork.h"
#include "core/Editor.h"
#include "core/Layout.h"
#include "surface/QtImage.h"
#include "tools/Toolbox.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

// Builds a fixed-position column of four option groups (fill pattern, line style, line width,
// shape fill) and ties them to the editor in both directions. User input goes out: a button's
// group id or the slider's value is wrapped in a closure and handed to forward_, which gets the
// call on editor_ to run. Line width state comes back through sync(), which compares the editor's
// width and sample picture with what was last shown and updates only what differs. The radio
// groups are not part of sync(); their starting choices are set once in the constructor.
QLabel* GroupLabel(const QString& text, QWidget* parent, int y, int width) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPointSizeF(8);
  font.setBold(true);
  label->setFont(font);
  label->setGeometry(4, y, width - 8, 15);
  return label;
}

// The index goes only into the object name, for example "fillPattern(3)"; the caller must give the
// same number to the button group, whose id is what a click reports.
QRadioButton* Option(const char* name, int index, const QString& caption, QWidget* parent, QRect place) {
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index));
  QFont font = option->font();
  font.setPointSizeF(7.5);
  option->setFont(font);
  option->setGeometry(place);
  return option;
}

// The panel is narrow: when a caption of the group is too long for it, the
// whole group takes the largest size at which every caption shows whole.
void FitCaptions(const QList<QAbstractButton*>& options) {
  // The hint follows the font while width() stays as setGeometry left it, so the caption must
  // already be placed before this test means anything.
  auto tooLong = [&options] {
    for (QAbstractButton* option : options)
      if (option->sizeHint().width() > option->width()) return true;
    return false;
  };
  // Options start at 7.5 points, so 7.0 is the first smaller size tried, then steps of 0.5. The
  // loop ends after 4.0 even if a caption is still too long.
  for (qreal size = 7.0; size >= 4.0 && tooLong(); size -= 0.5) {
    for (QAbstractButton* option : options) {
      QFont font = option->font();
      font.setPointSizeF(size);
      option->setFont(font);
    }
  }
}

}  // namespace

// No layout manager is used: y runs down the panel and each group adds its own height, so a
// changed row or gap moves everything below it.
ToolOptionsPanel::ToolOptionsPanel(Editor& editor, Forwarder forward, QWidget* parent)
    : QWidget(parent), editor_(editor), forward_(std::move(forward)) {
  setObjectName(QStringLiteral("ToolOptionsPanel"));
  setToolTip(QStringLiteral("More Tools Or Information"));
  setGeometry(TwipsToPixels(layout::ToolOptionsLeft), TwipsToPixels(layout::ToolOptionsTop),
              TwipsToPixels(layout::ToolOptionsWidth), TwipsToPixels(layout::ToolOptionsHeight));
  setAutoFillBackground(true);
  setPalette(QPalette(QColor(0xE0, 0xE0, 0xE0)));
  const int w = width(), row = 17;

  int y = 0;
  GroupLabel(QStringLiteral("Fill Pattern"), this, y, w)->setObjectName(QStringLiteral("fillPatterns"));
  y += 16;
  fillPatterns_ = new QButtonGroup(this);
  static const char* patterns[] = {"Horizontal Line", "Vertical Line", "Upward Diagonal", "Downward Diagonal", "Cross",
                                   "Diagonal Cross",  "Solid"};
  for (int i = 0; i < 7; ++i)
    fillPatterns_->addButton(
        Option("fillPattern", i, QString::fromUtf8(patterns[i]), this, QRect(2, y + i * row, w - 2, row)), i);
  fillPatterns_->button(6)->setChecked(true);
  FitCaptions(fillPatterns_->buttons());
  // Seven rows of 17 pixels plus a gap of 8: y goes from 16 to 143, where the next heading starts.
  y += 7 * row + 8;

  GroupLabel(QStringLiteral("Line Style"), this, y, w)->setObjectName(QStringLiteral("lineStyles"));
  y += 16;
  lineStyles_ = new QButtonGroup(this);
  for (int i = 0; i < 5; ++i) {
    // The button has no caption; it ends at x = 26 and the sample picture beside it starts at 28.
    lineStyles_->addButton(Option("lineStyle", i, QString(), this, QRect(6, y + i * row, 20, row)), i);
    auto* sample = new QLabel(this);
    sample->setPixmap(LineStyleSample(i, w - 40, row));
    sample->setGeometry(28, y + i * row, w - 40, row);
  }
  lineStyles_->button(0)->setChecked(true);
  y += 5 * row + 8;

  GroupLabel(QStringLiteral("Line Width"), this, y, w)->setObjectName(QStringLiteral("lineWidth"));
  // The width as a number beside the group's caption, following the slider.
  widthNumber_ = new QLabel(this);
  widthNumber_->setObjectName(QStringLiteral("lineWidthNumber"));
  widthNumber_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  widthNumber_->setGeometry(w / 2, y, w / 2 - 6, 15);
  y += 16;
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("lineWidthSlider"));
  slider_->setRange(1, 20);
  slider_->setSingleStep(1);
  slider_->setPageStep(1);
  slider_->setTickPosition(QSlider::TicksBelow);
  slider_->setTickInterval(1);
  // Set before valueChanged is connected, so building the panel sends no width change to the
  // editor.
  slider_->setValue(editor_.tools.lineWidth);
  slider_->setGeometry(4, y, w - 8, 22);
  y += 24;
  sampleLine_ = new QLabel(this);
  sampleLine_->setObjectName(QStringLiteral("lineWidthSample"));
  sampleLine_->setGeometry(4, y, w - 8, 24);
  y += 24 + 8;

  GroupLabel(QStringLiteral("Shape Options"), this, y, w)->setObjectName(QStringLiteral("shapeFill"));
  y += 16;
  shapeFill_ = new QButtonGroup(this);
  shapeFill_->addButton(Option("shapeFill", 0, QStringLiteral("Filled"), this, QRect(6, y, w - 8, row)), 0);
  shapeFill_->addButton(Option("shapeFill", 1, QStringLiteral("Clear"), this, QRect(6, y + row, w - 8, row)), 1);
  shapeFill_->button(1)->setChecked(true);
  FitCaptions(shapeFill_->buttons());

  // idClicked comes from user clicks and not from setChecked(), so checking a button in code does
  // not reach the editor.
  connect(fillPatterns_, &QButtonGroup::idClicked, this,
          [this](int i) { forward_([this, i] { FillPatternClick(editor_, i); }); });
  connect(lineStyles_, &QButtonGroup::idClicked, this,
          [this](int i) { forward_([this, i] { LineStyleClick(editor_, i); }); });
  connect(shapeFill_, &QButtonGroup::idClicked, this,
          [this](int i) { forward_([this, i] { ShapeOptionClick(editor_, i); }); });
  // Every change of the value (drag, click, keys, wheel) sets the width.
  connect(slider_, &QSlider::valueChanged, this,
          [this](int v) { forward_([this, v] { LineWidthChanged(editor_, v); }); });
  sync();
}

void ToolOptionsPanel::sync() {
  const Surface& sample = editor_.tools.lineWidthSample.image();
  const void* pixels = sample.empty() ? nullptr : sample.data();
  int width = editor_.tools.lineWidthSample.DrawWidth;
  // The pixel address alone would miss a sample redrawn in the same buffer, so the draw width is
  // compared too.
  if (pixels != shownSample_ || width != shownSampleWidth_) {
    shownSample_ = pixels;
    shownSampleWidth_ = width;
    // With an empty sample the previous picture stays on the label.
    if (pixels) {
      sampleLine_->setPixmap(QPixmap::fromImage(WrapAsQImage(sample)));
      sampleLine_->resize(sample.width(), sample.height());
    }
  }
  if (slider_->value() != editor_.tools.lineWidth) {
    // Without the blocker, setValue() would emit valueChanged and send the editor's own width back
    // to it as if the user had moved the slider.
    QSignalBlocker quiet(slider_);
    slider_->setValue(editor_.tools.lineWidth);
  }
  // Every event ends here: an unchanged width is not written out again.
  if (shownLineWidth_ == editor_.tools.lineWidth) return;
  // Reached only when the width has changed; anything that must refresh for another reason belongs
  // above the return.
  shownLineWidth_ = editor_.tools.lineWidth;
  const QString number = QString::number(editor_.tools.lineWidth);
  widthNumber_->setText(number);
  const QString tip = QStringLiteral("Line width: %1").arg(number);
  slider_->setToolTip(tip);
  widthNumber_->setToolTip(tip);
}

}  // namespace ink
