// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's details a person reads: texts shown whole, captions as
// typed, buttons that show what is armed, numbers beside the slider.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "app/MainWindow.h"
#include "app/ToolOptionsPanel.h"
#include "app/QtPlatform.h"
#include "app/StatusPanels.h"
#include "app/CanvasView.h"
#include "core/Editor.h"
#include "core/StatusBar.h"
#include "ShownMainWindow.h"
#include "support/QtTestApp.h"
#include "app/Toolboxes.h"
#include "tools/ToolboxButtons.h"

namespace ink {
namespace {

class MainWindowDetails : public ShownMainWindow {
 protected:
  QToolButton* button(ToolboxButton which) const { return form->toolboxes()->button(which); }
  // The stamp buttons that show as pressed.
  std::vector<ToolboxButton> pressedStamps() const {
    std::vector<ToolboxButton> pressed;
    for (const ToolboxButtonEntry& entry : ToolboxButtons())
      if (entry.isStamp() && button(entry.button)->isChecked()) pressed.push_back(entry.button);
    return pressed;
  }
};

TEST_F(MainWindowDetails, AnAmpersandInARecentFileIsShownNotTakenAsAnAccessKey) {
  editor.menu[Command::RecentFile0].visible = true;
  editor.menu[Command::RecentFile0].caption = "/home/ann/Tom & Jerry/strip.bmp";
  form->sync();
  QAction* entry = form->menuAction(Command::RecentFile0);
  EXPECT_TRUE(QKeySequence::mnemonic(entry->text()).isEmpty());
  EXPECT_EQ(entry->text().replace(QLatin1String("&&"), QLatin1String("&")), "/home/ann/Tom & Jerry/strip.bmp");
  EXPECT_EQ(editor.menu.get(Command::RecentFile0).caption, "/home/ann/Tom & Jerry/strip.bmp");  // opened as listed
}

TEST_F(MainWindowDetails, AnArmedStampsButtonStaysPressedUntilItIsDisarmed) {
  using Pressed = std::vector<ToolboxButton>;
  form->runMenuCommand(Command::AdvancedToolbox);
  button(ToolboxButton::SpeechBalloonMedium)->click();
  EXPECT_TRUE(editor.tools.stamp.armed);
  EXPECT_EQ(pressedStamps(), Pressed{ToolboxButton::SpeechBalloonMedium});
  button(ToolboxButton::ComicBorder1)->click();  // another stamp takes its place
  EXPECT_EQ(pressedStamps(), Pressed{ToolboxButton::ComicBorder1});
  button(ToolboxButton::ComicBorder1)->click();  // a second click leaves it armed
  EXPECT_EQ(pressedStamps(), Pressed{ToolboxButton::ComicBorder1});
  form->runMenuCommand(Command::BasicToolbox);
  button(ToolboxButton::Pencil)->click();  // a tool disarms it
  EXPECT_FALSE(editor.tools.stamp.armed);
  EXPECT_EQ(pressedStamps(), Pressed{});
}

TEST_F(MainWindowDetails, TheLineWidthShowsAsANumberWhileTheSliderMoves) {
  QSlider* slider = form->toolOptions()->slider();
  QLabel* number = form->toolOptions()->widthNumber();
  EXPECT_EQ(number->text(), "1");
  for (int width : {2, 7, 20}) {
    slider->setValue(width);  // as each step of a drag does
    EXPECT_EQ(number->text(), QString::number(width));
    EXPECT_EQ(slider->toolTip(), QStringLiteral("Line width: %1").arg(width));
  }
  EXPECT_TRUE(number->isVisible());
  EXPECT_LE(number->fontMetrics().horizontalAdvance("20"), number->contentsRect().width());
}

TEST_F(MainWindowDetails, EveryOptionCaptionShowsWhole) {
  const auto options = form->toolOptions()->findChildren<QRadioButton*>();
  ASSERT_EQ(options.size(), 7 + 5 + 2);
  for (const QRadioButton* option : options) {
    EXPECT_LE(option->sizeHint().width(), option->width()) << option->text().toStdString();
    EXPECT_LE(option->geometry().right(), form->toolOptions()->width()) << option->text().toStdString();
  }
}

// Whether a panel shows the whole of a text, inside its frame and margins.
bool ShowsWhole(const QLabel* panel, const QString& text) {
  return panel->fontMetrics().horizontalAdvance(text) <= panel->contentsRect().width() - 2 * panel->indent();
}

// At the design width every panel shows every value it can take whole: the
// largest picture's size, the pointer anywhere on it (and off it in a drag),
// each tool's name, the names the program gives a picture.
TEST_F(MainWindowDetails, EveryStatusPanelShowsItsWidestTextWholeAtTheDesignWidth) {
  EXPECT_EQ(form->width(), 784);
  StatusPanels* bar = form->statusPanels();
  const std::pair<int, QStringList> values[] = {
      {2, {"Untitled.BMP", "Scan.BMP", "Screen Capture.BMP"}},
      {3, {"2183,2183", "0,0", "-1250,-1024", "1999,-388"}},
      {4, {"2180,2180", "1496,1196", "1596,1196"}},
      {8,
       {"Draw Rectangle", "Steal Colour", "Select Area", "Insert Text", "Clone Tool", "Fill Region", "Spray Can",
        "View Zoom", "Draw Elipse", "Lighting", "Paste", "Polygon", "Trace"}}};
  for (const auto& [panel, texts] : values)
    for (const QString& text : texts) {
      editor.panels[panel] = text.toStdString();
      form->sync();
      QTest::qWait(150);  // the pointer position is shown ten times a second
      EXPECT_EQ(bar->panel(panel)->text(), text);
      EXPECT_TRUE(ShowsWhole(bar->panel(panel), text)) << panel << ": " << text.toStdString();
    }
  for (int panel : {5, 6}) EXPECT_TRUE(ShowsWhole(bar->panel(panel), bar->panel(panel)->text())) << panel;
  QLabel* last = bar->panel(11);
  EXPECT_LE(last->mapTo(form.get(), QPoint(last->width(), 0)).x(), form->width());
}

// A file name longer than its panel is shortened in the middle with a mark;
// the panel's text and its accessible name keep it whole.
TEST_F(MainWindowDetails, ALongFileNameIsShortenedWithAMark) {
  const QString name = QStringLiteral("A very long name for the third panel of this week's strip, final.bmp");
  editor.panels[2] = name.toStdString();
  form->sync();
  QLabel* panel = form->statusPanels()->panel(2);
  ASSERT_FALSE(ShowsWhole(panel, name));
  EXPECT_EQ(panel->text(), name);
  const QImage shown = panel->grab().toImage();
  const QImage cut = [&] {
    QLabel plain(name);
    plain.setFont(panel->font());
    plain.setFrameStyle(panel->frameStyle());
    plain.setIndent(panel->indent());
    plain.resize(panel->size());
    return plain.grab().toImage();
  }();
  EXPECT_NE(shown, cut) << "the name is cut off without a mark";
}

TEST_F(MainWindowDetails, TheToolboxSwitchsLabelShowsEitherCaptionWhole) {
  QLabel* label = form->toolboxSwitchLabel();
  for (const char* caption : {"Advanced Toolbox", "Basic Toolbox"}) {
    form->runMenuCommand(Command::ToolboxSwitch);
    ASSERT_EQ(label->text(), caption);
    EXPECT_LE(label->fontMetrics().horizontalAdvance(caption), label->contentsRect().width()) << caption;
  }
  // Centred under the toolbox column, clear of the canvas's area.
  EXPECT_NEAR(label->geometry().center().x(), form->toolboxes()->tools()->geometry().center().x(), 1);
  EXPECT_LT(label->geometry().right(), form->canvasViewport()->x());
}

// The square where the scroll bars meet has the window's colour, not the
// white of the area around the canvas.
TEST_F(MainWindowDetails, TheCornerBetweenTheScrollBarsHasTheWindowsColour) {
  ASSERT_TRUE(form->horizontalScroll()->isVisible() && form->verticalScroll()->isVisible());
  const QImage back = form->canvasViewport()->grab().toImage();
  const QPoint corner(form->verticalScroll()->x() + form->verticalScroll()->width() / 2,
                      form->horizontalScroll()->y() + form->horizontalScroll()->height() / 2);
  EXPECT_EQ(QColor(back.pixel(corner)), form->palette().color(QPalette::Window));
  EXPECT_EQ(QColor(back.pixel(corner)), QColor(0xE0, 0xE0, 0xE0));
}

QString AccessibleText(QWidget* control, QAccessible::Text kind) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
  return face ? face->text(kind) : QStringLiteral("(none)");
}

// A screen reader reads each panel's text as its name and its tool tip as its
// description, a swatch's colour, each toolbox button's tool tip, and "Canvas".
TEST_F(MainWindowDetails, ScreenReadersReadWhatEachControlShows) {
  StatusPanels* bar = form->statusPanels();
  EXPECT_EQ(AccessibleText(bar->panel(4), QAccessible::Name), "521,400");
  EXPECT_EQ(AccessibleText(bar->panel(4), QAccessible::Description), "Picture Size");
  EXPECT_EQ(AccessibleText(bar->panel(2), QAccessible::Name), "Untitled.BMP");
  EXPECT_EQ(AccessibleText(bar->panel(2), QAccessible::Description), "Picture Filename");
  EXPECT_EQ(AccessibleText(bar->panel(9), QAccessible::Name), "Black");
  EXPECT_EQ(AccessibleText(bar->panel(11), QAccessible::Name), "White");
  EXPECT_EQ(AccessibleText(bar->panel(11), QAccessible::Description), "Right Button Colour");
  editor.colours.left = Rgb(12, 200, 7);
  RefreshColourPanels(editor);
  form->sync();
  EXPECT_EQ(AccessibleText(bar->panel(9), QAccessible::Name), "Red 12, green 200, blue 7");
  editor.panels[8] = "Pencil";
  form->sync();
  EXPECT_EQ(AccessibleText(bar->panel(8), QAccessible::Name), "Pencil");
  EXPECT_EQ(AccessibleText(form->canvasView(), QAccessible::Name), "Canvas");
  EXPECT_EQ(AccessibleText(button(ToolboxButton::OpenPicture), QAccessible::Name), "Open Picture File");
  EXPECT_EQ(AccessibleText(form->findChild<QToolButton*>("brushTip3"), QAccessible::Name), "Brush tip 4");
  EXPECT_EQ(AccessibleText(form->toolboxSwitch(), QAccessible::Name), "Click here to enable Advanced Toolbox.");
  form->runMenuCommand(Command::ToolboxSwitch);
  EXPECT_EQ(AccessibleText(form->toolboxSwitch(), QAccessible::Name), "Click here to enable Basic Toolbox.");
}

}  // namespace
}  // namespace ink
