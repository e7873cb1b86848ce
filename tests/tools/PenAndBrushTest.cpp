// SPDX-License-Identifier: GPL-3.0-or-later
// "Join brush dabs" and a tablet pen's pressure and eraser end, through the
// core handlers and through the real canvas widget.
#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>

#include "ToolFixture.h"
#include "app/CanvasView.h"
#include "app/PacedUpdate.h"
#include "support/QtTestApp.h"
#include "tools/PenPressure.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

TEST_F(ToolTest, JoinedBrushDabsLeaveNoGapAlongAMove) {
  BrushTipClick(editor, 5);  // a filled 11 x 11 square
  select(Tool::Brush);
  for (bool joined : {false, true}) {
    SCOPED_TRACE(joined);
    editor.canvas.image().fill(White);
    ResetHistory(editor);
    editor.preferences.joinBrushDabs = joined;
    press(100, 100);
    markUndoSlots();
    move(160, 130);
    move(160, 190);
    EXPECT_FALSE(snapshotTaken());                    // still the one step of the press
    EXPECT_EQ(at(130, 115), joined ? Black : White);  // half way along the first move
    EXPECT_EQ(at(160, 160), joined ? Black : White);
    EXPECT_EQ(at(160, 130), Black);
    // Nothing beyond the tip's reach of the path.
    EXPECT_EQ(at(100, 120), White);
  }
  // A new stroke starts from its own press, not from the last stroke's end.
  editor.canvas.image().fill(White);
  press(20, 300);
  EXPECT_EQ(at(90, 250), White);
}

TEST(PenPressureWidth, FromOneUpToTheSlidersWidth) {
  EXPECT_EQ(PenPressureWidth(20, 0.0), 1);
  EXPECT_EQ(PenPressureWidth(20, 0.1), 3);   // 1 + 1.9
  EXPECT_EQ(PenPressureWidth(20, 0.5), 10);  // 10.5, halves to even
  EXPECT_EQ(PenPressureWidth(20, 1.0), 20);
  EXPECT_EQ(PenPressureWidth(1, 0.7), 1);
  EXPECT_EQ(PenPressureWidth(20, 1.7), 20);
}

// The real canvas widget: pen events reach the same handlers as the mouse's.
class PenOnTheCanvas : public ToolTest {
 protected:
  PenOnTheCanvas() {
    TestApplication();
    frames = std::make_unique<PacedUpdate>(nullptr);
    view = std::make_unique<CanvasView>(
        editor, [](const std::function<void()>& h) { h(); }, *frames);
    editor.tools.lineWidth = 20;
    editor.canvas.DrawWidth = 20;
  }
  void pen(QEvent::Type type, QPointF at, double pressure, Qt::MouseButtons held, const QPointingDevice& device) {
    Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
    QTabletEvent event(type, &device, at, view->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier, button, held);
    QApplication::sendEvent(view.get(), &event);
    EXPECT_TRUE(event.isAccepted());
  }
  // The thickness of the horizontal stroke across column x.
  int thickness(int x) const {
    int n = 0;
    for (int y = 0; y < canvas().height(); ++y) n += at(x, y) != White;
    return n;
  }
  QPointingDevice stylus{QStringLiteral("pen"),
                         7,
                         QInputDevice::DeviceType::Stylus,
                         QPointingDevice::PointerType::Pen,
                         QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                         1,
                         3};
  QPointingDevice eraser{QStringLiteral("eraser"),
                         8,
                         QInputDevice::DeviceType::Stylus,
                         QPointingDevice::PointerType::Eraser,
                         QInputDevice::Capability::Position | QInputDevice::Capability::Pressure,
                         1,
                         3};
  std::unique_ptr<PacedUpdate> frames;
  std::unique_ptr<CanvasView> view;
};

TEST_F(PenOnTheCanvas, ThePencilsWidthFollowsThePressureOfEachMove) {
  select(Tool::Pencil);
  pen(QEvent::TabletPress, {20, 100}, 0.1, Qt::LeftButton, stylus);
  pen(QEvent::TabletMove, {100, 100}, 0.1, Qt::LeftButton, stylus);
  pen(QEvent::TabletMove, {200, 100}, 0.5, Qt::LeftButton, stylus);
  pen(QEvent::TabletMove, {300, 100}, 1.0, Qt::LeftButton, stylus);
  pen(QEvent::TabletRelease, {300, 100}, 0, Qt::NoButton, stylus);
  EXPECT_EQ(thickness(60), 3);
  EXPECT_EQ(thickness(150), 10);
  EXPECT_EQ(thickness(250), 20);
  // The slider's width is back for everything else.
  EXPECT_EQ(editor.canvas.DrawWidth, 20);
  EXPECT_FALSE(editor.tools.pen.active);
}

TEST_F(PenOnTheCanvas, TheBrushFollowsThePressureAndTheMouseKeepsTheSlidersWidth) {
  BrushTipClick(editor, 2);  // a cross of two lines of the stroke width
  select(Tool::Brush);
  pen(QEvent::TabletPress, {100, 100}, 0.1, Qt::LeftButton, stylus);
  pen(QEvent::TabletRelease, {100, 100}, 0, Qt::NoButton, stylus);
  EXPECT_EQ(thickness(103), 3);  // the horizontal stroke of the cross at pressure 0.1

  editor.canvas.image().fill(White);
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view.get(), &down);
  ToolHarness mouse;  // the same dab at the slider's width, straight to the handler
  mouse.editor.canvas.DrawWidth = 20;
  BrushTipClick(mouse.editor, 2);
  mouse.select(Tool::Brush);
  mouse.press(100, 100);
  EXPECT_TRUE(SameSurface(mouse.canvas(), canvas()));
}

TEST_F(PenOnTheCanvas, TheEraserEndPaintsInTheRightColour) {
  editor.colours.left = Black;
  editor.colours.right = Red;
  for (Tool tool : {Tool::Pencil, Tool::Brush}) {
    editor.canvas.image().fill(White);
    select(tool);
    pen(QEvent::TabletPress, {100, 100}, 1.0, Qt::LeftButton, eraser);
    pen(QEvent::TabletMove, {150, 100}, 1.0, Qt::LeftButton, eraser);
    pen(QEvent::TabletRelease, {150, 100}, 0, Qt::NoButton, eraser);
    EXPECT_EQ(at(150, 100), Red) << ToolName(tool);
    EXPECT_EQ(CountColour(canvas(), Black), 0) << ToolName(tool);
  }
}

}  // namespace
}  // namespace ink
