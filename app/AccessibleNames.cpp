// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AccessibleNames.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

#include "app/CanvasView.h"
#include "app/MainWindow.h"
#include "app/Toolboxes.h"
#include "tools/ToolboxButtons.h"

namespace ink {

namespace {

// Gives picture controls a spoken name and puts colours into words. Controls with a tool tip take
// it as their name through an event filter that keeps the two equal, while the canvas and the
// colour chart get fixed names. The controls must exist before they are named.
struct NamedColour {
  ColourValue colour;
  const char* name;
};

constexpr NamedColour BasicColours[] = {
    {Rgb(0, 0, 0), "Black"},        {Rgb(255, 255, 255), "White"}, {Rgb(255, 0, 0), "Red"},
    {Rgb(0, 255, 0), "Green"},      {Rgb(0, 0, 255), "Blue"},      {Rgb(255, 255, 0), "Yellow"},
    {Rgb(0, 255, 255), "Cyan"},     {Rgb(255, 0, 255), "Magenta"}, {Rgb(128, 128, 128), "Grey"},
    {Rgb(192, 192, 192), "Silver"}, {Rgb(128, 0, 0), "Maroon"},    {Rgb(0, 128, 0), "Dark green"},
    {Rgb(0, 0, 128), "Navy"},       {Rgb(128, 128, 0), "Olive"},   {Rgb(128, 0, 128), "Purple"},
    {Rgb(0, 128, 128), "Teal"}};

// Keeps a control's accessible name equal to its tool tip.
class NameFollowsToolTip : public QObject {
 public:
  // The control is the filter's parent and deletes it, so callers can drop the pointer. The tip
  // set earlier sends no further event, hence the first copy here.
  explicit NameFollowsToolTip(QWidget* control) : QObject(control) {
    control->setAccessibleName(control->toolTip());
    control->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTipChange) {
      auto* control = static_cast<QWidget*>(watched);
      control->setAccessibleName(control->toolTip());
    }
    // Returning false passes the event on to the control itself.
    return false;
  }
};

}  // namespace

QString ColourName(ColourValue colour) {
  for (const NamedColour& named : BasicColours)
    if (named.colour == colour) return QString::fromUtf8(named.name);
  // Reached when no basic colour matches exactly: Rgb(1, 0, 0) is "Red 1, green 0, blue 0", not
  // "Black".
  return QStringLiteral("Red %1, green %2, blue %3").arg(RedOf(colour)).arg(GreenOf(colour)).arg(BlueOf(colour));
}

void NameControlsForScreenReaders(MainWindow& form) {
  form.canvasView()->setAccessibleName(QStringLiteral("Canvas"));
  new NameFollowsToolTip(form.toolboxSwitch());
  for (const ToolboxButtonEntry& entry : ToolboxButtons())
    new NameFollowsToolTip(form.toolboxes()->button(entry.button));
  for (int tip = 0; tip < 12; ++tip) new NameFollowsToolTip(form.toolboxes()->brushTip(tip));
  // A form without this label is left as it is.
  if (auto* chart = form.findChild<QLabel*>(QStringLiteral("palette")))
    chart->setAccessibleName(QStringLiteral("Colour chart"));
}

}  // namespace ink
