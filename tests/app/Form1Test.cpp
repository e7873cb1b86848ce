/*
 * Builds the whole main form on a real editor and platform and checks it from outside: first how
 * the menus, toolboxes, status panels, option groups, scroll bars and canvas start, then what a
 * click, a menu command or a slider move changes. Input goes in through the widgets or the form's
 * commands, and the result is read from the editor's fields or from other widgets. A change made
 * straight to the editor needs form->sync() before the widgets are read. Each test gets a fresh
 * form and editor, so none relies on what another left behind.
 */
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
#include "app/Form1.h"
#include "app/MoreTools.h"
#include "app/QtPlatform.h"
#include "app/StatusPanels.h"
#include "app/Toolboxes.h"
#include "core/Editor.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

// The order of the members matters: the editor takes the platform and the form takes both, so the
// form must be destroyed first and the platform last. The form is a pointer because it can only be
// built in SetUp, once the application exists.
class Form1Test : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    form = std::make_unique<Form1>(editor, platform);
  }
  template <typename T>
  T* child(const QString& name) const {
    // Searches the whole widget tree by object name and gives null when the name is absent or the
    // widget is of another type, so tests assert on the result before using it in a loop.
    return form->findChild<T*>(name);
  }
  QAction* action(const std::string& name) const { return form->menuAction(name); }

  QtPlatform platform;
  Editor editor{platform};
  std::unique_ptr<Form1> form;
};

// One line per item: indent by level, caption ("-" for a separator), "|" shortcut.
void DescribeMenu(const QMenu* menu, int level, std::vector<std::string>& out) {
  // Walks depth first, so a submenu's lines follow directly after its own caption, one level
  // deeper. "Blur More..." under Filters and Blur is at level 3 and gets six spaces.
  for (QAction* item : menu->actions()) {
    std::string line(static_cast<std::size_t>(level) * 2, ' ');
    if (item->isSeparator()) {
      line += "-";
    } else {
      line += item->text().toStdString();
      // toString() defaults to Qt's portable form, so "Ctrl+N" reads the same on every platform
      // and in every language.
      if (!item->shortcut().isEmpty()) line += "|" + item->shortcut().toString().toStdString();
    }
    // The recent file items have no caption at the start, so their object names stand in for it;
    // without them the six lines would be blank and their order could not be checked.
    if (item->objectName().startsWith(QLatin1String("mnuRecentFile"))) line += item->objectName().toStdString();
    out.push_back(line);
    if (item->menu()) DescribeMenu(item->menu(), level + 1, out);
  }
}

TEST_F(Form1Test, MenuTreeHasEveryItemWithCaptionAndShortcut) {
  std::vector<std::string> tree;
  for (QAction* top : form->menuBar()->actions()) {
    tree.push_back(top->text().toStdString());
    // The menu bar's own captions are level 0 and carry no indent. Each of these entries must have
    // a menu, since DescribeMenu reads it without a null test.
    DescribeMenu(top->menu(), 1, tree);
  }
  // Compared as a whole, so a moved item, a lost separator or a changed "&" mnemonic fails too.
  // Any change to the menus has to be repeated here, dots and spelling included.
  const std::vector<std::string> expected = {
      "File",
      "  &New|Ctrl+N", "  &Open...|Ctrl+O", "  &Save....|Ctrl+S", "  -",
      "  &Twain", "    Select Source", "    Acquire Image", "  -",
      "  &Print|Ctrl+P", "  -",
      "  Printer", "    Printer Setup",
      "  -",
      "  mnuRecentFile(0)", "  mnuRecentFile(1)", "  mnuRecentFile(2)", "  mnuRecentFile(3)",
      "  mnuRecentFile(4)", "  mnuRecentFile(5)",
      "  -", "  E&xit",
      "Edit",
      "  &Undo|Ctrl+Z", "  &Redo", "  -", "  Cut|Ctrl+X", "  Copy|Ctrl+C", "  Paste|Ctrl+V", "  -",
      "  Capture Screen|Ctrl+F12",
      "View",
      "  Horizontal Ruler", "  Vertical Ruler", "  -", "  Basic Toolbox", "  Advanced Toolbox", "  -",
      "  Progress Bar", "  -", "  Zoom &In|Ctrl++", "  Zoom &Out|Ctrl+-", "  &Actual Size|Ctrl+0",
      "  &Fit Whole Picture",
      "Special Effects",
      "  Filters",
      "    Blur", "      Blur", "      Blur More...",
      "    Emboss",
      "    Sharpen", "      Sharpen", "      Sharpen More...",
      "    Diffuse", "      Diffuse", "      Diffuse More...",
      "    Brightness", "    Aqua", "    Grey Scale", "    Invert", "    Black and White", "    Pixelate",
      "    Circular",
      "  Effects",
      "    Flip", "      Horizontal", "      Vertical",
      "    Rotate", "    Replace Colour", "    Wave", "    Replace Individual Colour", "    Lighting",
      "    Hammered",
      "Help",
      "  Inkpanel Help...", "  About Inkpanel",
  };
  EXPECT_EQ(tree, expected);
}

TEST_F(Form1Test, MenuStatesAtStart) {
  EXPECT_FALSE(action("Twan")->isEnabled());
  EXPECT_FALSE(action("Redolast")->isEnabled());
  // Undo is enabled although nothing has been drawn yet; only Redo waits for something to do.
  EXPECT_TRUE(action("UndoLast")->isEnabled());
  EXPECT_TRUE(action("Proview")->isChecked());
  // BasicToolbox is unchecked even though the basic toolbox is the one on view at the start: the
  // tick does not simply mirror which toolbox shows.
  for (const char* name : {"Rilers", "Rulers", "BasicToolbox", "AdvancedToolbox"}) {
    EXPECT_TRUE(action(name)->isCheckable()) << name;
    EXPECT_FALSE(action(name)->isChecked()) << name;
  }
  EXPECT_FALSE(action("sepfil")->isVisible());
  for (int i = 0; i <= 5; ++i) EXPECT_FALSE(action("mnuRecentFile(" + std::to_string(i) + ")")->isVisible());
  EXPECT_EQ(form->windowTitle(), "Inkpanel");
}

TEST_F(Form1Test, MenuItemsRunTheirCommandsAndShowTheResult) {
  action("AdvancedToolbox")->trigger();
  EXPECT_TRUE(action("AdvancedToolbox")->isChecked());
  EXPECT_FALSE(action("BasicToolbox")->isChecked());
  // The form is never shown in this test, so isVisible() would be false for every child.
  // isVisibleTo() tells whether the toolbox would appear if the form did.
  EXPECT_TRUE(form->toolboxes()->advanced()->isVisibleTo(form.get()));
  EXPECT_FALSE(form->toolboxes()->tools()->isVisibleTo(form.get()));

  // The item starts checked, so this one trigger turns it off, and panel 1 must then hold a
  // picture.
  action("Proview")->trigger();
  EXPECT_FALSE(action("Proview")->isChecked());
  EXPECT_FALSE(form->statusPanels()->panel(1)->pixmap().isNull());

  // These fields are set behind the form's back, with no command run, so the sync() below is what
  // carries them to the menu item.
  editor.menu["mnuRecentFile(0)"].visible = true;
  editor.menu["mnuRecentFile(0)"].caption = "/home/ann/strip.bmp";
  form->sync();
  EXPECT_TRUE(action("mnuRecentFile(0)")->isVisible());
  EXPECT_EQ(action("mnuRecentFile(0)")->text(), "/home/ann/strip.bmp");
}

TEST_F(Form1Test, ToolboxButtonsCarryPicturesAndToolTips) {
  // The index is the button's number in Command1(n), and the text is compared letter for letter,
  // so the spelling here must match the program's.
  const char* tips[36] = {"New Picture File", "Open Picture File", "Save Picture File", "Print Picture",
                          "Pencil Tool", "Brush Tool", "Smudge", "Fill Tool", "Steal Colour tool", "Draw Line",
                          "Draw Elipse", "Draw Rectangle", "Clone Tool", "Insert Text", "Zoom Window",
                          "Select Colour", "Undo Last", "Redo Last Undo", "Draw Polygon", "Select Area To Copy",
                          "Spray", "Stiple Brush", "Trace", "Balloon Dialog Type 1 Size 1",
                          "Balloon Dialog Type 1 Size 2", "Balloon Dialog Type 1 Size 3",
                          "Balloon Dialog Type 2 Size 1", "Balloon Dialog Type 2 Size 2",
                          "Balloon Dialog Type 2 Size 3", "Comic Border Type 1", "Comic Border Type 2",
                          "Comic Border Type 3", "Cut", "Copy", "Paste", "Capture"};
  QWidget* tools = form->toolboxes()->tools();
  QWidget* advanced = form->toolboxes()->advanced();
  for (int i = 0; i < 36; ++i) {
    auto* button = child<QToolButton>(QStringLiteral("Command1(%1)").arg(i));
    ASSERT_NE(button, nullptr) << i;
    EXPECT_EQ(button->toolTip().toStdString(), tips[i]);
    EXPECT_FALSE(button->icon().isNull()) << i;
    // Buttons 23 to 31, the six balloons and three comic borders, sit on the advanced toolbox; the
    // numbers on both sides of that range belong to the basic one.
    EXPECT_EQ(button->parentWidget(), i >= 23 && i <= 31 ? advanced : tools) << i;
  }
  EXPECT_FALSE(child<QToolButton>("Command1(17)")->isEnabled());  // Redo starts disabled
  for (int i = 0; i < 12; ++i) {
    auto* tip = child<QToolButton>(QStringLiteral("Command2(%1)").arg(i));
    ASSERT_NE(tip, nullptr) << i;
    EXPECT_FALSE(tip->icon().isNull()) << i;
  }
  ASSERT_NE(child<QLabel>("Picture3"), nullptr);
  EXPECT_FALSE(child<QLabel>("Picture3")->pixmap().isNull());
  EXPECT_TRUE(tools->isVisibleTo(form.get()));
  EXPECT_FALSE(advanced->isVisibleTo(form.get()));
}

TEST_F(Form1Test, TheImageButtonSwitchesToolboxesByItsLabel) {
  EXPECT_EQ(form->menuLabel()->text(), "Basic Toolbox");
  EXPECT_EQ(form->menuButton()->toolTip(), "Click here to enable Advanced Toolbox.");
  // The label names the toolbox now on view and the tooltip names the one a click would bring, so
  // the two texts trade places.
  form->runMenuCommand("MenuButton");
  EXPECT_EQ(form->menuLabel()->text(), "Advanced Toolbox");
  EXPECT_EQ(form->menuButton()->toolTip(), "Click here to enable Basic Toolbox.");
  EXPECT_TRUE(form->toolboxes()->advanced()->isVisibleTo(form.get()));
  // The button switches the toolbox without ticking the menu item, unlike triggering the item
  // itself, which does tick it.
  EXPECT_FALSE(action("AdvancedToolbox")->isChecked());
}

TEST_F(Form1Test, StatusBarHasElevenPanelsWithToolTips) {
  // Panels count from 1, so entry 0 is only a filler. Panel 7 is expected to have no tooltip.
  const char* tips[12] = {"", "Progress Indication", "Picture Filename", "Cursor Position", "Picture Size",
                          "System Date", "System Time", "", "Selected Tool", "Left Button Colour",
                          "Swap Button colours", "Right Button Colour"};
  for (int n = 1; n <= 11; ++n) {
    QLabel* panel = form->statusPanels()->panel(n);
    ASSERT_NE(panel, nullptr) << n;
    EXPECT_EQ(panel->toolTip().toStdString(), tips[n]);
  }
  EXPECT_EQ(form->statusPanels()->panel(2)->text(), "Untitled.BMP");
  // The picture's size, 4 pixels less each way than the canvas widget, which measures 525 x 404.
  EXPECT_EQ(form->statusPanels()->panel(4)->text(), "521,400");
  // The date and time depend on when the test runs, so only their presence is checked.
  EXPECT_FALSE(form->statusPanels()->panel(5)->text().isEmpty());
  EXPECT_FALSE(form->statusPanels()->panel(6)->text().isEmpty());
  EXPECT_EQ(form->statusPanels()->panel(10)->pixmap().size(), QSize(20, 10));
  QImage left = form->statusPanels()->panel(9)->pixmap().toImage();
  EXPECT_EQ(QColor(left.pixel(3, 3)), QColor(Qt::black));
  QImage right = form->statusPanels()->panel(11)->pixmap().toImage();
  EXPECT_EQ(QColor(right.pixel(3, 3)), QColor(Qt::white));
}

TEST_F(Form1Test, RegionsSitAtTheirDesignPlaces) {
  EXPECT_EQ(form->toolboxes()->tools()->geometry(), QRect(27, 8, 97, 434));
  EXPECT_EQ(form->toolboxes()->advanced()->geometry(), QRect(27, 29, 97, 434));
  EXPECT_EQ(form->picBack()->geometry(), QRect(155, 0, 494, 401));
  EXPECT_EQ(form->moreTools()->geometry(), QRect(664, 8, 112, 385));
  EXPECT_EQ(form->moreTools()->toolTip(), "More Tools Or Information");
  EXPECT_EQ(form->canvas()->size(), QSize(525, 404));
  form->show();
  // Lets the pending layout run after show(); the sizes checked from here on are settled only
  // then.
  QApplication::processEvents();
  EXPECT_EQ(form->centralWidget()->size(), QSize(784, 401));
  EXPECT_EQ(form->width(), 784);
  EXPECT_GE(form->statusPanels()->panel(2)->width(), 90);  // room for "Untitled.BMP"
  QLabel* last = form->statusPanels()->panel(11);
  // Maps the last panel's right edge into the form's coordinates: the eleven panels together must
  // not run past the window.
  EXPECT_LE(last->mapTo(form.get(), QPoint(last->width(), 0)).x(), form->width());
  for (int n : {5, 6}) {
    QLabel* panel = form->statusPanels()->panel(n);
    // The width of these texts varies with font and locale, so it is measured instead of compared
    // with a fixed number.
    EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width()) << n;
  }
  // Scroll ranges are in twips, 15 to a pixel, and add 17 pixels for the other bar: (525 - 494 +
  // 17) * 15 = 720 across and (404 - 401 + 17) * 15 = 300 down.
  EXPECT_EQ(form->picXScroll()->maximum(), 720);
  EXPECT_EQ(form->picYScroll()->maximum(), 300);
  EXPECT_EQ(form->picYScroll()->singleStep(), 576);
}

TEST_F(Form1Test, OptionGroupsStartAsDesigned) {
  MoreTools* more = form->moreTools();
  EXPECT_EQ(more->fillPattern()->buttons().size(), 7);
  // checkedId() and button() go by the id given to a button in its group, not by its place in the
  // list.
  EXPECT_EQ(more->fillPattern()->checkedId(), 6);
  EXPECT_EQ(more->fillPattern()->button(6)->text(), "Solid");
  EXPECT_EQ(more->lineStyle()->buttons().size(), 5);
  EXPECT_EQ(more->lineStyle()->checkedId(), 0);
  EXPECT_EQ(more->shapeOptions()->checkedId(), 1);
  EXPECT_EQ(more->shapeOptions()->button(0)->text(), "Filled");
  EXPECT_EQ(more->slider()->minimum(), 1);
  EXPECT_EQ(more->slider()->maximum(), 20);
  EXPECT_EQ(more->slider()->value(), 1);
}

TEST_F(Form1Test, CanvasShowsThePictureAndFollowsTheScrollBars) {
  // grab() paints the widget into an image even though the form was never shown.
  QImage shown = form->canvas()->grab().toImage();
  ASSERT_EQ(shown.size(), QSize(525, 404));
  EXPECT_EQ(QColor(shown.pixel(100, 100)), QColor(Qt::white));

  editor.MainPic.image().setPixel(100, 100, Black);
  // Writing to the image directly tells nobody, so the changed rectangle has to be reported before
  // sync() for the canvas to repaint it.
  editor.MainPic.markDirty({100, 100, 1, 1});
  form->sync();
  shown = form->canvas()->grab().toImage();
  EXPECT_EQ(QColor(shown.pixel(100, 100)), QColor(Qt::black));

  // The editor keeps the offset in twips and negative; the widget moves in pixels, and 300 / 15 =
  // 20.
  form->picXScroll()->setValue(300);
  EXPECT_EQ(editor.shell.canvasLeft, -300);
  EXPECT_EQ(form->canvas()->pos(), QPoint(-20, 0));
}

TEST_F(Form1Test, ExitEndsWithoutAsking) {
  // Shown first, because a form that was never visible would pass the last check without any exit.
  form->show();
  action("Endprog")->trigger();
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

TEST_F(Form1Test, ControlsReachTheirCoreHandlers) {
  child<QToolButton>("Command1(4)")->click();
  EXPECT_EQ(form->statusPanels()->panel(8)->text(), "Pencil");
  EXPECT_TRUE(child<QToolButton>("Command1(4)")->isChecked());
  // Picking a second tool must also release the first button, so both are looked at.
  child<QToolButton>("Command1(9)")->click();
  EXPECT_FALSE(child<QToolButton>("Command1(4)")->isChecked());
  EXPECT_TRUE(child<QToolButton>("Command1(9)")->isChecked());

  child<QToolButton>("Command2(5)")->click();
  EXPECT_EQ(editor.shared.BrushOption, 5);
  EXPECT_TRUE(child<QToolButton>("Command2(5)")->isChecked());
  EXPECT_FALSE(child<QToolButton>("Command2(0)")->isChecked());

  form->moreTools()->slider()->setValue(7);  // as a drag or a key would
  // One slider move must reach two places: the tools' own copy and the line width used for
  // drawing.
  EXPECT_EQ(editor.tools.Slider1, 7);
  EXPECT_EQ(editor.MainPic.DrawWidth, 7);
  form->moreTools()->fillPattern()->button(4)->click();
  // The stored pattern is not the button's id: button 4 stands for value 6. The line style below
  // is stored as the id itself.
  EXPECT_EQ(editor.tools.FillPattern, 6);
  form->moreTools()->shapeOptions()->button(0)->click();
  // Filled is stored as -1, not 1, so code that reads it must not compare with 1.
  EXPECT_EQ(editor.tools.FilledShapes, -1);
  form->moreTools()->lineStyle()->button(2)->click();
  EXPECT_EQ(editor.MainPic.DrawStyle, 2);
}

}  // namespace
}  // namespace ink
