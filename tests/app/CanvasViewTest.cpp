// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "tools/ToolFixture.h"
#include "app/CanvasView.h"
#include "app/PacedUpdate.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

// The real canvas widget, its events going straight to the core handlers:
// buttons and modifiers must arrive as the tools test them.
class CanvasViewTest : public ToolTest {
 protected:
  // The application comes first because Qt cannot build a widget without one. The callback runs
  // each handler at once, so a test can check the editor as soon as send() returns.
  CanvasViewTest() {
    TestApplication();
    frames = std::make_unique<PacedUpdate>(nullptr);
    view = std::make_unique<CanvasView>(
        editor, [](const std::function<void()>& h) { h(); }, *frames);
  }
  void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Qt's held state is the one after the event: a press includes its own button, a release
    // leaves it out, and a move passes NoButton with whatever is still down.
    QMouseEvent event(type, at, view->mapToGlobal(at), button, held, modifiers);
    QApplication::sendEvent(view.get(), &event);
  }
  // Declared before the view, which holds on to a reference to it, so that it is destroyed after
  // the view.
  std::unique_ptr<PacedUpdate> frames;
  std::unique_ptr<CanvasView> view;
};

TEST_F(CanvasViewTest, MiddlePressFillsWithTheLastFillColour) {
  select(Tool::FillRegion);
  editor.canvas.FillColor = Red;
  // A different colour from the fill colour, so a fill that used the left button's colour would
  // fail.
  editor.colours.left = Green;
  send(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton, Qt::MiddleButton);
  EXPECT_EQ(at(100, 100), Red);
}

TEST_F(CanvasViewTest, MovesCarryTheSumOfTheButtonsHeld) {
  editor.colours.right = Red;
  select(Tool::Pencil);
  send(QEvent::MouseButtonPress, {10, 10}, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseMove, {30, 10}, Qt::NoButton, Qt::RightButton);
  EXPECT_EQ(at(20, 10), Red);
  // Both buttons together match neither one alone, so the pencil draws nothing: (30, 25), halfway
  // down the move, stays white while the cursor panel still follows.
  send(QEvent::MouseMove, {30, 40}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
  EXPECT_EQ(at(30, 25), White);
  EXPECT_EQ(editor.panels[PanelCursor], "30,40");
}

TEST_F(CanvasViewTest, AltPressReachesTheCloneToolAsShiftFour) {
  select(Tool::CloneTool);
  send(QEvent::MouseButtonPress, {40, 50}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(editor.tools.clone.sourceSet);
  send(QEvent::MouseButtonRelease, {40, 50}, Qt::LeftButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, {40, 50}, Qt::LeftButton, Qt::LeftButton, Qt::AltModifier);
  EXPECT_TRUE(editor.tools.clone.sourceSet);
  EXPECT_EQ(editor.tools.clone.sourceX, 40);
}

}  // namespace
}  // namespace ink
