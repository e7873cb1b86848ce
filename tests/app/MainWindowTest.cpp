// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "app/CanvasView.h"
#include "app/MainWindow.h"
#include "app/ToolOptionsPanel.h"
#include "app/QtPlatform.h"
#include "app/StatusPanels.h"
#include "app/Toolboxes.h"
#include "core/Editor.h"
#include "tools/ToolboxButtons.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

// Each test gets its own editor, platform and main window, so what one test changes can't reach
// the next. The window is built but not shown: a test that depends on real visibility or on a
// settled layout calls show() itself, and the others ask isVisibleTo(form), which tells whether a
// widget would appear if the window did.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the window is built, because Qt allows no widget to be created before the
    // application object exists.
    TestApplication();
    form = std::make_unique<MainWindow>(editor, platform);
  }
  // Finds a widget at any depth below the window by its object name and type. The result is null
  // when nothing matches, so a misspelt name must be caught with ASSERT_NE before the pointer is
  // used.
  template <typename T>
  T* child(const QString& name) const {
    return form->findChild<T*>(name);
  }
  QAction* action(Command command) const { return form->menuAction(command); }

  // The order of these three matters: the editor is constructed from the platform, and the window
  // from both. Members are destroyed in reverse, so the window goes first, while the editor and
  // platform it was given still exist.
  QtPlatform platform;
  Editor editor{platform};
  std::unique_ptr<MainWindow> form;
};

// One line per item: indent by level, caption ("-" for a separator), "|" shortcut.
void DescribeMenu(const QMenu* menu, int level, std::vector<std::string>& out) {
  for (QAction* item : menu->actions()) {
    // Two spaces per level: an item of a submenu is at level 2 and gets four, as in "    Select
    // Source".
    std::string line(static_cast<std::size_t>(level) * 2, ' ');
    if (item->isSeparator()) {
      line += "-";
    } else {
      // The text keeps its "&" access key marks, so a moved or lost access key shows up as a
      // difference in the tree.
      line += item->text().toStdString();
      if (!item->shortcut().isEmpty()) line += "|" + item->shortcut().toString().toStdString();
    }
    // The recent file entries have no caption at the start, so their object names stand in for it
    // and keep the six lines distinct. An entry with a caption would give both, run together.
    if (item->objectName().startsWith(QLatin1String("RecentFile"))) line += item->objectName().toStdString();
    out.push_back(line);
    // The item's own line is already in the list here, so a submenu's title always comes before
    // its contents.
    if (item->menu()) DescribeMenu(item->menu(), level + 1, out);
  }
}

TEST_F(MainWindowTest, MenuTreeHasEveryItemWithCaptionAndShortcut) {
  std::vector<std::string> tree;
  // The menu bar's own entries are listed by text alone, at level 0. Each must have a menu, since
  // DescribeMenu uses the pointer without checking it.
  for (QAction* top : form->menuBar()->actions()) {
    tree.push_back(top->text().toStdString());
    DescribeMenu(top->menu(), 1, tree);
  }
  // Compared whole and in order: an added, moved or recaptioned item, a changed shortcut or a
  // missing separator each fails the test, so a deliberate menu change must be made here too.
  const std::vector<std::string> expected = {
      "File",
      "  &New|Ctrl+N",
      "  Panel &Layout...",
      "  &Open...|Ctrl+O",
      "  &Save....|Ctrl+S",
      "  -",
      "  &Twain",
      "    Select Source",
      "    Acquire Image",
      "  -",
      "  &Print|Ctrl+P",
      "  -",
      "  Printer",
      "    Printer Setup",
      "  -",
      "  RecentFile0",
      "  RecentFile1",
      "  RecentFile2",
      "  RecentFile3",
      "  RecentFile4",
      "  RecentFile5",
      "  -",
      "  E&xit",
      "Edit",
      "  &Undo|Ctrl+Z",
      "  &Redo",
      "  -",
      "  Cut|Ctrl+X",
      "  Copy|Ctrl+C",
      "  Paste|Ctrl+V",
      "  -",
      "  Capture Screen|Ctrl+F12",
      "  -",
      "  Preferences...",
      "View",
      "  Horizontal Ruler",
      "  Vertical Ruler",
      "  -",
      "  Basic Toolbox",
      "  Advanced Toolbox",
      "  -",
      "  Progress Bar",
      "  -",
      "  Zoom &In|Ctrl++",
      "  Zoom &Out|Ctrl+-",
      "  &Actual Size|Ctrl+0",
      "  &Fit Whole Picture",
      "Special Effects",
      "  Filters",
      "    Blur",
      "      Blur",
      "      Blur More...",
      "    Emboss",
      "    Sharpen",
      "      Sharpen",
      "      Sharpen More...",
      "    Diffuse",
      "      Diffuse",
      "      Diffuse More...",
      "    Brightness",
      "    Aqua",
      "    Grey Scale",
      "    Desaturate",
      "    Invert",
      "    Black and White",
      "    Pixelate",
      "    Circular",
      "  Effects",
      "    Flip",
      "      Horizontal",
      "      Vertical",
      "    Rotate",
      "    Replace Colour",
      "    Wave",
      "    Replace Individual Colour",
      "    Lighting",
      "    Hammered",
      "Help",
      "  Inkpanel Help...",
      "  About Inkpanel",
  };
  EXPECT_EQ(tree, expected);
}

TEST_F(MainWindowTest, MenuStatesAtStart) {
  EXPECT_FALSE(form->menuAction(Submenu::Scanner)->isEnabled());
  EXPECT_FALSE(action(Command::Redo)->isEnabled());
  EXPECT_TRUE(action(Command::Undo)->isEnabled());
  EXPECT_TRUE(action(Command::ProgressBar)->isChecked());
  for (Command name :
       {Command::HorizontalRuler, Command::VerticalRuler, Command::BasicToolbox, Command::AdvancedToolbox}) {
    EXPECT_TRUE(action(name)->isCheckable()) << name;
    EXPECT_FALSE(action(name)->isChecked()) << name;
  }
  // An action's visibility is a flag of its own, so these checks mean something although the
  // window has not been shown.
  EXPECT_FALSE(form->recentFilesSeparator()->isVisible());
  for (int k = 0; k < RecentFileEntries; ++k) EXPECT_FALSE(action(RecentFileCommand(k))->isVisible());
  EXPECT_EQ(form->windowTitle(), "Inkpanel");
}

TEST_F(MainWindowTest, MenuItemsRunTheirCommandsAndShowTheResult) {
  // trigger() activates the action as choosing it from the menu would, so this covers the
  // connection from the item to its command as well as the outcome.
  action(Command::AdvancedToolbox)->trigger();
  EXPECT_TRUE(action(Command::AdvancedToolbox)->isChecked());
  EXPECT_FALSE(action(Command::BasicToolbox)->isChecked());
  EXPECT_TRUE(form->toolboxes()->advanced()->isVisibleTo(form.get()));
  EXPECT_FALSE(form->toolboxes()->tools()->isVisibleTo(form.get()));

  action(Command::ProgressBar)->trigger();
  // The item starts ticked, so one trigger clears it. Panel 1 must still hold a picture
  // afterwards.
  EXPECT_FALSE(action(Command::ProgressBar)->isChecked());
  EXPECT_FALSE(form->statusPanels()->panel(1)->pixmap().isNull());

  // The editor's menu state is the source for the items: the test changes it there, and sync()
  // carries it to the window's actions.
  editor.menu[Command::RecentFile0].visible = true;
  editor.menu[Command::RecentFile0].caption = "/home/ann/strip.bmp";
  form->sync();
  EXPECT_TRUE(action(Command::RecentFile0)->isVisible());
  EXPECT_EQ(action(Command::RecentFile0)->text(), "/home/ann/strip.bmp");
}

TEST_F(MainWindowTest, ToolboxButtonsCarryPicturesAndToolTips) {
  QWidget* tools = form->toolboxes()->tools();
  QWidget* advanced = form->toolboxes()->advanced();
  // Driven by the table of buttons, so a new entry is checked without touching this test. Its tip
  // serves as both tool tip and accessible name, and its kind decides the parent: stamps sit in
  // the advanced toolbox, the rest in the basic one.
  for (const ToolboxButtonEntry& entry : ToolboxButtons()) {
    const std::string name(entry.objectName);
    auto* button = child<QToolButton>(name.c_str());
    ASSERT_NE(button, nullptr) << name;
    EXPECT_EQ(button->toolTip().toStdString(), entry.tip);
    EXPECT_EQ(button->accessibleName(), button->toolTip());
    EXPECT_FALSE(button->icon().isNull()) << name;
    EXPECT_EQ(button->parentWidget(), entry.isStamp() ? advanced : tools) << name;
  }
  EXPECT_FALSE(child<QToolButton>("redo")->isEnabled());  // Redo starts disabled
  // The brush tips are looked up by name, numbered from 0 to 11.
  for (int i = 0; i < 12; ++i) {
    auto* tip = child<QToolButton>(QStringLiteral("brushTip%1").arg(i));
    ASSERT_NE(tip, nullptr) << i;
    EXPECT_FALSE(tip->icon().isNull()) << i;
  }
  ASSERT_NE(child<QLabel>("palette"), nullptr);
  EXPECT_FALSE(child<QLabel>("palette")->pixmap().isNull());
  EXPECT_TRUE(tools->isVisibleTo(form.get()));
  EXPECT_FALSE(advanced->isVisibleTo(form.get()));
}

TEST_F(MainWindowTest, TheImageButtonSwitchesToolboxesByItsLabel) {
  // The label names the toolbox now showing, while the tool tip offers the other one.
  EXPECT_EQ(form->toolboxSwitchLabel()->text(), "Basic Toolbox");
  EXPECT_EQ(form->toolboxSwitch()->toolTip(), "Click here to enable Advanced Toolbox.");
  form->runMenuCommand(Command::ToolboxSwitch);
  EXPECT_EQ(form->toolboxSwitchLabel()->text(), "Advanced Toolbox");
  EXPECT_EQ(form->toolboxSwitch()->toolTip(), "Click here to enable Basic Toolbox.");
  EXPECT_TRUE(form->toolboxes()->advanced()->isVisibleTo(form.get()));
  // Switching this way leaves the menu item unticked, unlike running Command::AdvancedToolbox from
  // the menu, which ticks it.
  EXPECT_FALSE(action(Command::AdvancedToolbox)->isChecked());
}

TEST_F(MainWindowTest, StatusBarHasElevenPanelsWithToolTips) {
  // Panels are numbered from 1, so the entry at index 0 is only a filler. Panel 7 has an empty
  // tool tip.
  const char* tips[12] = {"",
                          "Progress Indication",
                          "Picture Filename",
                          "Cursor Position",
                          "Picture Size",
                          "System Date",
                          "System Time",
                          "",
                          "Selected Tool",
                          "Left Button Colour",
                          "Swap Button colours",
                          "Right Button Colour"};
  for (int n = 1; n <= 11; ++n) {
    QLabel* panel = form->statusPanels()->panel(n);
    ASSERT_NE(panel, nullptr) << n;
    EXPECT_EQ(panel->toolTip().toStdString(), tips[n]);
  }
  EXPECT_EQ(form->statusPanels()->panel(2)->text(), "Untitled.BMP");
  EXPECT_EQ(form->statusPanels()->panel(4)->text(), "521,400");
  // The date and time differ from run to run, so only their presence can be checked.
  EXPECT_FALSE(form->statusPanels()->panel(5)->text().isEmpty());
  EXPECT_FALSE(form->statusPanels()->panel(6)->text().isEmpty());
  EXPECT_EQ(form->statusPanels()->panel(10)->pixmap().size(), QSize(20, 10));
  QImage left = form->statusPanels()->panel(9)->pixmap().toImage();
  EXPECT_EQ(QColor(left.pixel(3, 3)), QColor(Qt::black));
  QImage right = form->statusPanels()->panel(11)->pixmap().toImage();
  EXPECT_EQ(QColor(right.pixel(3, 3)), QColor(Qt::white));
}

TEST_F(MainWindowTest, RegionsSitAtTheirDesignPlaces) {
  EXPECT_EQ(form->toolboxes()->tools()->geometry(), QRect(27, 8, 97, 434));
  EXPECT_EQ(form->toolboxes()->advanced()->geometry(), QRect(27, 29, 97, 434));
  EXPECT_EQ(form->canvasViewport()->geometry(), QRect(155, 0, 494, 401));
  EXPECT_EQ(form->toolOptions()->geometry(), QRect(664, 8, 112, 385));
  EXPECT_EQ(form->toolOptions()->toolTip(), "More Tools Or Information");
  EXPECT_EQ(form->canvasView()->size(), QSize(525, 404));
  // The status panels' widths and positions are measured only after the window is shown and its
  // pending events have run, when the layouts have settled.
  form->show();
  QApplication::processEvents();
  EXPECT_EQ(form->centralWidget()->size(), QSize(784, 401));
  EXPECT_EQ(form->width(), 784);
  EXPECT_GE(form->statusPanels()->panel(2)->width(), 90);  // room for "Untitled.BMP"
  QLabel* last = form->statusPanels()->panel(11);
  // The last panel's right edge, converted to window coordinates, must not pass the window's own.
  EXPECT_LE(last->mapTo(form.get(), QPoint(last->width(), 0)).x(), form->width());
  for (int n : {5, 6}) {
    QLabel* panel = form->statusPanels()->panel(n);
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width()) << n;
  }
  // Scroll bar values are not pixels: in the canvas test below, a value of 300 moves the view by
  // 20 pixels. At that ratio the maximum of 720 is 48 pixels.
  EXPECT_EQ(form->horizontalScroll()->maximum(), 720);
  EXPECT_EQ(form->verticalScroll()->maximum(), 300);
  // A single step is larger than the whole range of 300, and Qt clamps the value, so one step goes
  // from one end to the other.
  EXPECT_EQ(form->verticalScroll()->singleStep(), 576);
}

TEST_F(MainWindowTest, OptionGroupsStartAsDesigned) {
  ToolOptionsPanel* more = form->toolOptions();
  EXPECT_EQ(more->fillPattern()->buttons().size(), 7);
  EXPECT_EQ(more->fillPattern()->checkedId(), 6);
  EXPECT_EQ(more->fillPattern()->button(6)->text(), "Solid");
  EXPECT_EQ(more->lineStyle()->buttons().size(), 5);
  EXPECT_EQ(more->lineStyle()->checkedId(), 0);
  // Button 0 is "Filled", so starting on button 1 means shapes are not filled until the user asks
  // for it.
  EXPECT_EQ(more->shapeOptions()->checkedId(), 1);
  EXPECT_EQ(more->shapeOptions()->button(0)->text(), "Filled");
  EXPECT_EQ(more->slider()->minimum(), 1);
  EXPECT_EQ(more->slider()->maximum(), 20);
  EXPECT_EQ(more->slider()->value(), 1);
}

TEST_F(MainWindowTest, CanvasShowsThePictureAndFollowsTheScrollBars) {
  // grab() renders the widget into a picture even though the window is hidden.
  QImage shown = form->canvasView()->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(525, 404));
  EXPECT_EQ(QColor(shown.pixel(100, 100)), QColor(Qt::white));

  // The pixel is changed in the core's image, its one-pixel rectangle is marked dirty, and sync()
  // then brings the view up to date. With the scroll bars at 0, picture and view coordinates agree
  // at this point.
  editor.canvas.image().setPixel(100, 100, Black);
  editor.canvas.markDirty({100, 100, 1, 1});
  form->sync();
  shown = form->canvasView()->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(100, 100)), QColor(Qt::black));

  form->horizontalScroll()->setValue(300);
  // The core keeps the offset in scroll bar units with the sign reversed, and the view gets it in
  // pixels: 300 becomes -300 in the core and -20 on screen.
  EXPECT_EQ(editor.shell.canvasLeft, -300);
  EXPECT_EQ(form->canvasView()->pos(), QPoint(-20, 0));
}

TEST_F(MainWindowTest, ExitEndsWithoutAsking) {
  // Without this the window would be hidden from the start, and the last check would pass whatever
  // Exit did.
  form->show();
  action(Command::Exit)->trigger();
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

TEST_F(MainWindowTest, ControlsReachTheirCoreHandlers) {
  child<QToolButton>("pencil")->click();
  // The test doesn't call sync() here: the click itself must bring the panel and the buttons'
  // pressed states up to date.
  EXPECT_EQ(form->statusPanels()->panel(8)->text(), "Pencil");
  EXPECT_TRUE(child<QToolButton>("pencil")->isChecked());
  child<QToolButton>("drawLine")->click();
  EXPECT_FALSE(child<QToolButton>("pencil")->isChecked());
  EXPECT_TRUE(child<QToolButton>("drawLine")->isChecked());

  child<QToolButton>("brushTip5")->click();
  EXPECT_EQ(editor.tools.brush.tip, 5);
  EXPECT_TRUE(child<QToolButton>("brushTip5")->isChecked());
  EXPECT_FALSE(child<QToolButton>("brushTip0")->isChecked());

  form->toolOptions()->slider()->setValue(7);  // as a drag or a key would
  // One slider move has to reach two places, the tools' line width and the canvas's DrawWidth.
  EXPECT_EQ(editor.tools.lineWidth, 7);
  EXPECT_EQ(editor.canvas.DrawWidth, 7);
  form->toolOptions()->fillPattern()->button(4)->click();
  // The button's id is not the pattern's value: button 4 selects pattern 6. The line styles below
  // do match, with button 2 giving style 2.
  EXPECT_EQ(editor.tools.fillPattern, 6);
  form->toolOptions()->shapeOptions()->button(0)->click();
  EXPECT_TRUE(editor.tools.filledShapes);
  form->toolOptions()->lineStyle()->button(2)->click();
  EXPECT_EQ(editor.canvas.DrawStyle, 2);
}

}  // namespace
}  // namespace ink
