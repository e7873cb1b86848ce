// SPDX-License-Identifier: GPL-3.0-or-later
// The "Colour Replacement" window on the offscreen platform: where it opens,
// dragging a marker with the mouse, and Done and Cancel.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/QtPlatform.h"
#include "core/Editor.h"
#include "effects/ui/ColourReplacementWindow.h"
#include "support/QtTestApp.h"
#include "EffectTestSupport.h"

namespace ink {
namespace {

// Drives the real window through QtPlatform with simulated mouse events and checks its labels, its
// model and the picture. The fixture registers the window, so running Command::ReplaceColour opens
// it as a child of mainWindow, where the helpers find it. Along a scale the x position is the
// marker value, 0 to 200, and the label shows that value less 100. After Done or Cancel a test has
// to call settle() before it can expect the window to be gone.
class ColourReplacementWindowTest : public ::testing::Test {
 protected:
  // Qt needs the application object before the first QWidget, and the fixture has one as a member,
  // so this must run before a fixture is built.
  static void SetUpTestSuite() { TestApplication(); }

  ColourReplacementWindowTest() {
    editor.canvas.setPicture(Numbered(20, 10));
    RegisterColourReplacementWindow(platform, editor, &mainWindow);
  }
  // Closes a window that a test left open while the platform, the editor and mainWindow still
  // exist; members are destroyed after this body.
  ~ColourReplacementWindowTest() override { platform.closeToolWindow(ToolWindow::ColourReplacement); }

  // Searches anew on each call and gives null when no window is open, so a pointer from before a
  // close must not be kept.
  ColourReplacementWindow* window() { return mainWindow.findChild<ColourReplacementWindow*>(); }
  QLabel* label(int i) { return window()->findChild<QLabel*>(QStringLiteral("levelLabel%1").arg(i)); }
  // Qt destroys an object passed to deleteLater when its deferred-delete event is delivered.
  // Sending those events here does it at once.
  void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QtPlatform platform;
  Editor editor{platform};
  // Declared last and so destroyed first, with its child windows, while the editor and the
  // platform are still there.
  QWidget mainWindow;
};

TEST_F(ColourReplacementWindowTest, OpensTopMostAtTheScreensTopRightWithMarkersInTheMiddle) {
  editor.run(Command::ReplaceColour);
  ASSERT_NE(window(), nullptr);
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::ColourReplacement));
  EXPECT_EQ(window()->windowTitle(), "Colour Replacement");
  EXPECT_TRUE(window()->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window()->windowType(), Qt::Tool);
  QRect area = window()->screen()->availableGeometry();
  // QRect::right() is the last column inside the rectangle on both sides, so equal values mean
  // that the frame touches the edge.
  EXPECT_EQ(window()->frameGeometry().right(), area.right());
  EXPECT_EQ(window()->frameGeometry().top(), area.top());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(label(i)->text(), "0");
    EXPECT_EQ(window()->model().marker(i), 100);
  }
}

TEST_F(ColourReplacementWindowTest, DraggingAMarkerWithTheLeftButtonMovesItAndItsLabel) {
  editor.run(Command::ReplaceColour);
  QWidget* green = window()->scale(1);
  // The press alone moves the marker: x 120 gives 120 - 100 = 20. The y changes between the events
  // and has no effect.
  QTest::mousePress(green, Qt::LeftButton, {}, QPoint(120, 25));
  EXPECT_EQ(label(1)->text(), "20");
  QTest::mouseMove(green, QPoint(157, 40));
  EXPECT_EQ(label(1)->text(), "57");
  QTest::mouseMove(green, QPoint(400, 40));  // beyond the right end
  EXPECT_EQ(label(1)->text(), "100");
  // The release sets the position too: the last move was past the end, yet 30 - 100 = -70 is what
  // stays.
  QTest::mouseRelease(green, Qt::LeftButton, {}, QPoint(30, 40));
  EXPECT_EQ(label(1)->text(), "-70");
  EXPECT_EQ(window()->model().marker(1), 30);
  // The right button moves nothing.
  QTest::mousePress(green, Qt::RightButton, {}, QPoint(150, 25));
  QTest::mouseRelease(green, Qt::RightButton, {}, QPoint(150, 25));
  EXPECT_EQ(label(1)->text(), "-70");
  EXPECT_EQ(label(0)->text(), "0");
}

TEST_F(ColourReplacementWindowTest, DoneAppliesTheMarkersAndCloses) {
  const Surface before = editor.canvas.image();
  editor.run(Command::ReplaceColour);
  QTest::mouseClick(window()->scale(0), Qt::LeftButton, {}, QPoint(0, 25));  // red to 0
  QTest::mouseClick(window()->findChild<QPushButton*>(QStringLiteral("doneButton")), Qt::LeftButton);
  settle();
  EXPECT_FALSE(platform.isToolWindowOpen(ToolWindow::ColourReplacement));
  EXPECT_EQ(window(), nullptr);
  // Red is the low byte, so the mask is what red level 0 does. Pixel (5, 5) is 35 + 655 + 1 = 691
  // = 0x2B3 and becomes 0x200.
  EXPECT_EQ(editor.canvas.image().pixel(5, 5), before.pixel(5, 5) & 0xFFFF00);
  EXPECT_TRUE(editor.document.undoSnapshots[0].samePixels(before));

  // Each opening starts again from the middle; Cancel changes nothing.
  editor.run(Command::ReplaceColour);
  EXPECT_EQ(window()->model().marker(0), 100);
  const Surface applied = editor.canvas.image();
  // Moves the blue marker first, so that Cancel has a change to throw away.
  QTest::mouseClick(window()->scale(2), Qt::LeftButton, {}, QPoint(10, 25));
  QTest::mouseClick(window()->findChild<QPushButton*>(QStringLiteral("cancelButton")), Qt::LeftButton);
  settle();
  EXPECT_EQ(window(), nullptr);
  EXPECT_TRUE(editor.canvas.image().samePixels(applied));
}

}  // namespace
}  // namespace ink
