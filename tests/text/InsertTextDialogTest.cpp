// SPDX-License-Identifier: GPL-3.0-or-later
// The "Insert Text" window on the offscreen platform: how it opens and that
// its controls drive the dialog's model.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QSet>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>

#include "app/QtPlatform.h"
#include "support/SurfaceCompare.h"
#include "text/TextFixture.h"
#include "text/ui/InsertTextDialog.h"

namespace ink {
namespace {

// Clicks and types in real Qt widgets, then reads the effect back from the widgets, the editor and
// the canvas. The fixture registers the dialog with the platform, so showToolWindow has to run
// before a test looks for the window or its controls. Controls are found by object name, so
// renaming one breaks these tests. The last test leaves the platform's window handling out and
// gives the dialog a forwarder of its own that counts the handlers passing through it.
class InsertTextDialogTest : public ::testing::Test {
 protected:
  // The fixture has a QWidget member, and Qt needs the application object before any widget is
  // built.
  static void SetUpTestSuite() { TestApplication(); }

  InsertTextDialogTest() {
    editor.canvas.setTextRenderer(&renderer);
    // The opening test expects this family and size to be selected.
    editor.canvas.Font = FontSpec{"DejaVu Sans", 10};
    // Owned by the main window. Its height of 25 is the gap the dialog must leave at the bottom of
    // the screen.
    auto* bar = new QStatusBar(&mainWindow);
    bar->setFixedHeight(25);
    RegisterInsertTextDialog(platform, editor, &mainWindow);
  }
  // Closes the dialog while the editor it works on still exists; members are destroyed after this
  // body.
  ~InsertTextDialogTest() override { platform.closeToolWindow(ToolWindow::InsertText); }

  // Gives null when the main window has no such child, so control() may be used only after the
  // dialog is shown.
  InsertTextDialog* window() { return mainWindow.findChild<InsertTextDialog*>(); }
  template <class T>
  T* control(const char* name) {
    T* found = window()->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  // The order matters: the editor is built from the platform, and mainWindow comes last so that it
  // and its child widgets are destroyed before the editor.
  QtPlatform platform;
  QtTextRenderer renderer;
  Editor editor{platform};
  QWidget mainWindow;
};

TEST_F(InsertTextDialogTest, OpensOnceAsATopMostToolWindowAtTheRightEdge) {
  EXPECT_FALSE(platform.isToolWindowOpen(ToolWindow::InsertText));
  platform.showToolWindow(ToolWindow::InsertText);
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::InsertText));
  EXPECT_EQ(window()->windowTitle(), "Insert Text");
  EXPECT_TRUE(window()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window()->windowType(), Qt::Tool);

  QRect area = window()->screen()->availableGeometry();
  QRect frame = window()->frameGeometry();
  // Both rectangles come from QRect, whose right() is the last column inside, so touching edges
  // compare equal.
  EXPECT_EQ(frame.right(), area.right());
  EXPECT_EQ(frame.bottom(), area.bottom() - 25);

  InsertTextDialog* first = window();
  // The second call must reuse the window: a new one would make two children or change the
  // pointer.
  platform.showToolWindow(ToolWindow::InsertText);  // only brought forward
  EXPECT_EQ(mainWindow.findChildren<InsertTextDialog*>().size(), 1);
  EXPECT_EQ(window(), first);
}

TEST_F(InsertTextDialogTest, ShowsTheOpeningValues) {
  platform.showToolWindow(ToolWindow::InsertText);
  auto* fonts = control<QComboBox>("fontList");
  EXPECT_EQ(fonts->currentText(), "DejaVu Sans");
  EXPECT_GT(fonts->count(), 1);
  EXPECT_EQ(control<QComboBox>("sizeList")->currentText(), "10");
  EXPECT_EQ(control<QLineEdit>("angle")->text(), "45");
  // The depth controls belong to the 3D effect, which is off on opening.
  EXPECT_FALSE(control<QGroupBox>("depthGroup")->isEnabled());
  // Style buttons, left to right: R, B, I, U, S.
  int order[] = {StylePlain, StyleBold, StyleItalic, StyleUnderline, StyleStrikethrough};
  for (int i = 1; i < 5; ++i) {
    // The number in a button's name is its style, not its place, so the order array supplies the
    // places. The temporary byte array lives until the call returns, which keeps constData()
    // valid.
    auto* left = control<QToolButton>(QStringLiteral("styleButton%1").arg(order[i - 1]).toLatin1().constData());
    auto* right = control<QToolButton>(QStringLiteral("styleButton%1").arg(order[i]).toLatin1().constData());
    EXPECT_LT(left->x(), right->x());
  }
}

// A family several foundries supply ("Nimbus Sans [urw]", "Nimbus Sans [UKWN]")
// is listed once, by the plain name the font engine resolves.
TEST_F(InsertTextDialogTest, ListsEachFontFamilyOnceByItsPlainName) {
  platform.showToolWindow(ToolWindow::InsertText);
  auto* fonts = control<QComboBox>("fontList");
  QStringList listed;
  for (int i = 0; i < fonts->count(); ++i) listed << fonts->itemText(i);
  // A set drops repeats, so equal sizes mean no family is listed twice.
  EXPECT_EQ(listed.size(), QSet<QString>(listed.begin(), listed.end()).size()) << listed.join(", ").toStdString();
  for (const QString& family : QFontDatabase::families()) {
    // Cuts the foundry off as the list is expected to: in "Nimbus Sans [urw]" the " [" is at 11,
    // and left(11) is "Nimbus Sans". A name without a closing bracket stays whole.
    qsizetype foundry = family.lastIndexOf(QLatin1String(" ["));
    QString plain = family.endsWith(QLatin1Char(']')) && foundry > 0 ? family.left(foundry) : family;
    EXPECT_TRUE(listed.contains(plain)) << family.toStdString();
  }
  for (const QString& name : listed) EXPECT_FALSE(name.endsWith(QLatin1Char(']'))) << name.toStdString();
}

TEST_F(InsertTextDialogTest, ControlsDriveTheModelAndDoneLettersTheCanvas) {
  // The right colour is the outline's; red here keeps it apart from the black face when the pixels
  // are counted.
  editor.colours.right = 0x0000FF;
  platform.showToolWindow(ToolWindow::InsertText);
  // click() does nothing on a disabled button, so the order of the clicks matters: raised has to
  // switch 3D off and unlock outlined before outlined can be clicked.
  control<QCheckBox>("threeD")->click();
  EXPECT_TRUE(control<QGroupBox>("depthGroup")->isEnabled());
  EXPECT_FALSE(control<QCheckBox>("outlined")->isEnabled());
  control<QCheckBox>("raised")->click();
  EXPECT_FALSE(control<QCheckBox>("threeD")->isChecked());
  EXPECT_TRUE(control<QCheckBox>("outlined")->isEnabled());
  control<QCheckBox>("outlined")->click();
  EXPECT_FALSE(control<QCheckBox>("raised")->isChecked());

  control<QToolButton>("styleButton0")->click();
  EXPECT_TRUE(editor.canvas.Font.bold);
  EXPECT_TRUE(control<QToolButton>("styleButton0")->isChecked());

  // insert() signals the change as typing does, which carries the text to the overlay.
  control<QLineEdit>("text")->insert(QStringLiteral("POW!"));
  EXPECT_EQ(editor.overlays.textFrame.text, "POW!");

  // Kept from before Done, to show that Done draws on the canvas.
  Surface before = editor.canvas.image();
  control<QPushButton>("doneButton")->click();
  EXPECT_FALSE(platform.isToolWindowOpen(ToolWindow::InsertText));
  EXPECT_FALSE(SameSurface(before, editor.canvas.image()));
  // A minimum instead of an exact count, because the number of inked pixels depends on the glyph
  // shapes.
  EXPECT_GT(CountColour(editor.canvas.image(), 0x0000FF), 20) << "the outline";
  EXPECT_GT(CountColour(editor.canvas.image(), Black), 20) << "the face";
}

TEST_F(InsertTextDialogTest, TheAngleBoxRewriteShowsInTheWindow) {
  platform.showToolWindow(ToolWindow::InsertText);
  control<QCheckBox>("threeD")->click();
  auto* angle = control<QLineEdit>("angle");
  // With the old "45" selected, insert() replaces it instead of adding to it. 725 then drops by
  // 360 twice, leaving 5.
  angle->selectAll();
  angle->insert(QStringLiteral("725"));
  EXPECT_EQ(angle->text(), "5");
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

TEST(InsertTextDialogForwarding, EventsRunThroughTheMainWindowsForwarder) {
  TestApplication();
  FakePlatform fake;
  Editor editor(fake);
  QWidget mainWindow;
  int forwarded = 0;
  InsertTextDialog window(editor, &mainWindow, [&](const std::function<void()>& handler) {
    // The handler runs only if the forwarder calls it; without that call the click below would not
    // reach the model.
    ++forwarded;
    handler();
  });
  // Building the window sends its opening steps through the forwarder as one call, so the click
  // that follows makes two.
  EXPECT_EQ(forwarded, 1) << "the opening steps";
  window.findChild<QCheckBox*>(QStringLiteral("outlined"))->click();
  EXPECT_EQ(forwarded, 2);
  EXPECT_TRUE(window.model().outlined);
}

}  // namespace
}  // namespace ink
