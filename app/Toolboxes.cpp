// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Toolboxes.h"

#include <QMouseEvent>
#include <QString>
#include <iterator>

#include "app/Artwork.h"
#include "core/Editor.h"
#include "core/Layout.h"
#include "tools/Toolbox.h"
#include "tools/ToolboxButtons.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

// The basic toolbox's buttons in their order on the panel, four to a row;
// the advanced toolbox holds the stamps.
constexpr ToolboxButton BasicToolboxOrder[] = {
    ToolboxButton::NewPicture,  ToolboxButton::OpenPicture, ToolboxButton::SavePicture, ToolboxButton::PrintPicture,
    ToolboxButton::Pencil,      ToolboxButton::Brush,       ToolboxButton::Smudge,      ToolboxButton::FillRegion,
    ToolboxButton::StealColour, ToolboxButton::DrawLine,    ToolboxButton::DrawEllipse, ToolboxButton::DrawRectangle,
    ToolboxButton::CloneTool,   ToolboxButton::InsertText,  ToolboxButton::ZoomWindow,  ToolboxButton::SelectColour,
    ToolboxButton::Undo,        ToolboxButton::Redo,        ToolboxButton::Polygon,     ToolboxButton::SelectArea,
    ToolboxButton::SprayCan,    ToolboxButton::Stipple,     ToolboxButton::Trace,       ToolboxButton::Cut,
    ToolboxButton::Copy,        ToolboxButton::Paste,       ToolboxButton::Capture,
};
// The constructor lays these out three to a row, so the speech balloons fill the first row and the
// thought balloons the second. Its loop runs to a fixed 6 and must change along with this list.
constexpr ToolboxButton Balloons[] = {
    ToolboxButton::SpeechBalloonSmall,  ToolboxButton::SpeechBalloonMedium,  ToolboxButton::SpeechBalloonLarge,
    ToolboxButton::ThoughtBalloonSmall, ToolboxButton::ThoughtBalloonMedium, ToolboxButton::ThoughtBalloonLarge,
};
constexpr ToolboxButton ComicBorders[] = {ToolboxButton::ComicBorder1, ToolboxButton::ComicBorder2,
                                          ToolboxButton::ComicBorder3};

// palette: the colour chart; a press picks the colour under the pointer.
class Palette : public QLabel {
 public:
  // The chart is drawn at exactly the widget's size, so a pointer position in the widget is also a
  // pixel position in the chart.
  Palette(Editor& editor, Forwarder forward, QSize size, QWidget* parent)
      : QLabel(parent),
        editor_(editor),
        forward_(std::move(forward)),
        chart_(ColourChart(size.width(), size.height())) {
    setObjectName(QStringLiteral("palette"));
    setFixedSize(size);
    setPixmap(QPixmap::fromImage(chart_));
    setCursor(Qt::CrossCursor);
    setToolTip(QStringLiteral("Left click: left button colour. Right click: right button colour."));
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    int button = event->button() == Qt::LeftButton     ? 1
                 : event->button() == Qt::RightButton  ? 2
                 : event->button() == Qt::MiddleButton ? 4
                                                       : 0;
    QPoint at = event->position().toPoint();
    // Rounding can push a position past the edge: on a chart 96 wide, x = 95.6 becomes 96, one
    // beyond the last column, and must not reach pixel(). Buttons other than left, right and
    // middle map to 0 and are dropped here too.
    if (!button || !chart_.rect().contains(at)) return;
    QRgb rgb = chart_.pixel(at);
    ColourValue colour = Rgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
    // The lambda borrows this handler's locals by reference, so it is valid only until the handler
    // returns.
    forward_([&] { PaletteClick(editor_, button, colour); });
  }

 private:
  Editor& editor_;
  Forwarder forward_;
  QImage chart_;
};

QLabel* Caption(const QString& text, QWidget* parent, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setPointSizeF(8);
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

// Builds one button from its entry in the shared button table, wires its click to the core and
// files it in buttons_. The parent widget owns the button; buttons_ only points to it.
QToolButton* Toolboxes::makeButton(ToolboxButton which, QWidget* parent, int size) {
  const ToolboxButtonEntry& entry = ButtonEntry(which);
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromUtf8(entry.objectName.data(), entry.objectName.size()));
  button->setToolTip(QString::fromUtf8(entry.tip.data(), entry.tip.size()));
  button->setAccessibleName(button->toolTip());
  button->setIcon(ToolboxIcon(which));
  // Leaves 3 pixels around the icon on each side: 18 in a tool cell of 24, 26 in a stamp cell of
  // 32.
  button->setIconSize(QSize(size - 6, size - 6));
  button->setFixedSize(size, size);
  button->setAutoRaise(false);
  // A click must not take the keyboard focus from the widget that has it.
  button->setFocusPolicy(Qt::NoFocus);
  // Tool buttons show the chosen tool, stamp buttons the armed stamp.
  button->setCheckable(entry.checkable() || entry.isStamp());
  // The button is the connection's context, so the connection ends with the button; the lambda
  // also uses this object, which must still exist whenever a click arrives.
  QObject::connect(button, &QToolButton::clicked, button, [this, which] {
    shown_.reset();  // Qt toggled the button itself: show the core's state again whatever changed
    forward_([this, which] { ToolboxClick(editor_, which); });
  });
  // Filed under the enum's value, which is how button() finds it again; a button never made would
  // stay null there.
  buttons_[static_cast<int>(which)] = button;
  return button;
}

// Builds both toolboxes as children of the form, stacked on top of each other in neither
// visibility nor content until the closing sync() picks one to show. That call goes through every
// entry of ToolboxButtons() and uses its button unchecked, so the three order lists together must
// cover them all.
Toolboxes::Toolboxes(Editor& editor, Forwarder forward, QWidget* form) : editor_(editor), forward_(std::move(forward)) {
  const QPalette grey(QColor(0xE0, 0xE0, 0xE0));
  const int width = TwipsToPixels(layout::ToolsWidth);  // 97

  tools_ = new QWidget(form);
  tools_->setObjectName(QStringLiteral("basicToolbox"));
  tools_->setGeometry(TwipsToPixels(layout::ToolsLeft), TwipsToPixels(layout::ToolsTop), width,
                      TwipsToPixels(layout::ToolsHeight));
  // Four cells of 24 take 96 of the 97 pixels, so the integer division gives a left margin of 0.
  const int cell = 24, columns = 4, left = (width - columns * cell) / 2;
  // Column is k % 4 and row is k / 4: button 5 lands in column 1 of row 1, at (24, 24) from the
  // margin.
  for (std::size_t k = 0; k < std::size(BasicToolboxOrder); ++k) {
    QToolButton* b = makeButton(BasicToolboxOrder[k], tools_, cell);
    b->move(left + static_cast<int>(k % columns) * cell, static_cast<int>(k / columns) * cell);
  }
  // The 27 buttons need seven rows of four, the last one not full, so the caption starts at 7 * 24
  // + 4 = 172. A further row of buttons would need this 7 raised.
  int y = 7 * cell + 4;
  Caption(QStringLiteral("Brush Option"), tools_, QRect(0, y, width, 14));
  y += 15;
  // Six tips of 16 pixels span the same 96 pixels as four tool cells, which keeps both grids and
  // the palette flush.
  const int tip = 16;
  for (int i = 0; i < 12; ++i) {
    auto* b = new QToolButton(tools_);
    b->setObjectName(QStringLiteral("brushTip%1").arg(i));
    b->setIcon(BrushTipIcon(i));
    b->setIconSize(QSize(12, 12));
    b->setFixedSize(tip, tip);
    b->setCheckable(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(QStringLiteral("Brush tip %1").arg(i + 1));
    b->move(left + (i % 6) * tip, y + (i / 6) * tip);
    QObject::connect(b, &QToolButton::clicked, b, [this, i] { forward_([this, i] { BrushTipClick(editor_, i); }); });
    tips_[i] = b;
  }
  y += 2 * tip + 4;
  auto* palette = new Palette(editor_, forward_, QSize(columns * cell, 60), tools_);
  palette->move(left, y);

  advanced_ = new QWidget(form);
  advanced_->setObjectName(QStringLiteral("advancedToolbox"));
  advanced_->setGeometry(TwipsToPixels(layout::AdvancedLeft), TwipsToPixels(layout::AdvancedTop), width,
                         TwipsToPixels(layout::ToolsHeight));
  const int stamp = 32, stampLeft = (width - 3 * stamp) / 2;
  Caption(QStringLiteral("Balloon Dialog"), advanced_, QRect(0, 0, width, 14));
  for (int i = 0; i < 6; ++i) {
    QToolButton* b = makeButton(Balloons[i], advanced_, stamp);
    // Stamp 4 goes to column 1 of row 1, at 32 across and 16 + 32 = 48 down; the 16 leaves room
    // for the caption.
    b->move(stampLeft + i % 3 * stamp, 16 + i / 3 * stamp);
  }
  Caption(QStringLiteral("Comic Border"), advanced_, QRect(0, 16 + 2 * stamp + 6, width, 14));
  for (int i = 0; i < 3; ++i) {
    QToolButton* b = makeButton(ComicBorders[i], advanced_, stamp);
    b->move(stampLeft + i * stamp, 16 + 2 * stamp + 22);
  }
  // A child widget shows its parent's background unless it fills its own, so the grey palette
  // alone would have no visible effect.
  for (QWidget* panel : {tools_, advanced_}) {
    panel->setAutoFillBackground(true);
    panel->setPalette(grey);
  }
  // shown_ is still empty here, so this first call cannot return early and sets every button.
  sync();
}

void Toolboxes::sync() {
  // What the buttons show depends on these alone; an event that changed none
  // of them leaves the buttons as they are.
  const Shown now{editor_.menu.revision(),           editor_.selectedTool(),    editor_.tools.brush.tip,
                  editor_.shell.basicToolboxVisible, editor_.tools.stamp.armed, editor_.tools.stamp.index};
  // Anything new that the code below reads must also become a field of Shown, or a change to it
  // alone would be skipped here.
  if (shown_ && *shown_ == now) return;
  shown_ = now;
  bool basic = editor_.shell.basicToolboxVisible;
  // isVisibleTo() tells whether a panel would show once its parent does, so the test also works
  // before the form is on screen, when isVisible() is false for both. The panels are touched only
  // if either one disagrees with the core.
  if (tools_->isVisibleTo(tools_->parentWidget()) != basic ||
      advanced_->isVisibleTo(advanced_->parentWidget()) == basic) {
    tools_->setVisible(basic);
    advanced_->setVisible(!basic);
  }
  const Tool tool = editor_.selectedTool();
  for (const ToolboxButtonEntry& entry : ToolboxButtons()) {
    QToolButton* b = button(entry.button);
    // Shown has no field for this flag; the menu's revision stands in for it.
    if (entry.button == ToolboxButton::Redo) b->setEnabled(editor_.menu.get(Command::Redo).enabled);
    // Stamps are tested first because they are checkable as well, and would otherwise be compared
    // with the selected tool. With no stamp armed, all of them come out unchecked.
    if (entry.isStamp())
      b->setChecked(editor_.tools.stamp.armed && editor_.tools.stamp.index == entry.stampIndex);
    else if (b->isCheckable())
      b->setChecked(tool == entry.tool);
  }
  for (int i = 0; i < 12; ++i) tips_[i]->setChecked(editor_.tools.brush.tip == i);
}

}  // namespace ink
