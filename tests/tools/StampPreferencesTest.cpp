// SPDX-License-Identifier: GPL-3.0-or-later
// The three stamp preferences: balloons that keep the drawing, stamps placed
// freely and moved until dropped, and an undo step per stamp.
#include "ToolFixture.h"
#include "core/CanvasDrag.h"
#include "surface/Gdi.h"
#include "tools/StampPictures.h"
#include "tools/Stamps.h"

namespace ink {
namespace {

struct StampPreferences : ToolTest {
  StampPreferences() {
    RecordStampSources(editor);
    editor.canvas.resize(700, 600);
    editor.canvas.image().fill(Green);  // the drawing a stamp may or may not keep
    ResetHistory(editor);
  }
  void arm(int k, int size) {
    editor.tools.stamp.size = size;
    ArmStamp(editor, k);
  }
};

TEST_F(StampPreferences, KeepingTheDrawingPaintsOnlyTheBalloonAndItsInside) {
  editor.preferences.balloonsKeepDrawing = true;
  arm(0, 200);
  move(250, 50, 0);  // cell (1, 0)
  press(250, 50);
  const Surface& picture = StampPicture(0);
  const std::vector<std::uint8_t>& shape = StampShape(0);
  int kept = 0, painted = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool inPicture = x < picture.width() && y < picture.height();
      const bool balloon = inPicture && shape[static_cast<std::size_t>(y) * picture.width() + x];
      const ColourValue want = balloon ? picture.pixel(x, y) : Green;
      ASSERT_EQ(at(200 + x, y), want) << x << "," << y;
      (balloon ? painted : kept) += 1;
    }
  // The balloon's corners and the square past the picture keep the drawing;
  // its middle is the balloon's white.
  EXPECT_GT(kept, 200 * 200 - picture.width() * picture.height());
  EXPECT_EQ(at(200 + picture.width() / 2, 142 / 3), White);
  EXPECT_EQ(at(200, 0), Green);
  EXPECT_GT(painted, 10000);
}

TEST_F(StampPreferences, AKeptBorderPaintsOnlyItsLines) {
  editor.preferences.balloonsKeepDrawing = true;
  arm(6, 550);
  move(10, 10, 0);
  press(10, 10);
  EXPECT_EQ(at(10, 10), Black);    // the frame's line
  EXPECT_EQ(at(275, 275), Green);  // the panel inside shows through
  EXPECT_EQ(at(2, 2), Green);
}

TEST_F(StampPreferences, WithTheSettingOffTheSquareIsOpaqueWhite) {
  arm(0, 200);
  move(250, 50, 0);
  press(250, 50);
  EXPECT_EQ(at(200, 0), White);
  EXPECT_EQ(at(399, 199), White);
  EXPECT_EQ(at(400, 0), Green);
}

TEST_F(StampPreferences, EachStampTakesAnUndoStepOfItsOwnOnlyWhenAsked) {
  select(Tool::Pencil);
  arm(0, 200);
  for (bool own : {false, true}) {
    SCOPED_TRACE(own);
    editor.preferences.undoEachStamp = own;
    editor.canvas.image().fill(Green);
    ResetHistory(editor);
    markUndoSlots();
    // A stamping move: no pencil branch runs on a move without a press first.
    move(250, 50, 1);
    EXPECT_EQ(snapshotTaken(), own);
    EXPECT_EQ(at(300, 60), White);
    if (own) {
      UndoLastStep(editor);
      EXPECT_EQ(at(300, 60), Green);  // the stamp alone went back
    }
  }
}

TEST_F(StampPreferences, AFreeStampLandsUnderThePointerAndIsMovedUntilDropped) {
  editor.preferences.placeBalloonsFreely = true;
  editor.preferences.balloonsKeepDrawing = true;
  select(Tool::Pencil);
  arm(0, 200);
  const Surface before = canvas();
  move(333, 222, 0);
  press(333, 222);  // the balloon's middle under the pointer, not on the grid
  const FloatingStamp& f = editor.tools.stamp.floating;
  ASSERT_TRUE(f.active);
  EXPECT_EQ(f.left, 333 - 193 / 2);
  EXPECT_EQ(f.top, 222 - 142 / 2);
  EXPECT_EQ(at(333, 222), White);  // the balloon's inside
  EXPECT_EQ(at(0, 0), Green);      // no grid square, no pencil dot
  release(333, 222);

  // Dragged by a press inside it: the picture under its old place comes back.
  press(340, 230);
  move(440, 330);
  release(440, 330);
  EXPECT_EQ(f.left, 333 - 193 / 2 + 100);
  EXPECT_EQ(at(300, 200), Green);
  EXPECT_EQ(at(433, 322), White);

  // A press elsewhere drops it: the next drag moves nothing, paints nothing.
  press(20, 580);
  EXPECT_FALSE(f.active);
  Surface dropped = canvas();
  move(30, 590);
  release(30, 590);
  EXPECT_TRUE(SameSurface(dropped, canvas()));
  // The first press after the drop lands a new one.
  press(600, 100);
  EXPECT_TRUE(f.active);
  DropFloatingStamp(editor);  // Enter
  EXPECT_FALSE(f.active);
  EXPECT_FALSE(SameSurface(before, canvas(), 0));
}

TEST_F(StampPreferences, AFreeStampIsOneUndoStepWhereverItWasDragged) {
  editor.preferences.placeBalloonsFreely = true;
  editor.preferences.undoEachStamp = true;
  arm(3, 200);
  markUndoSlots();
  press(300, 300);
  move(350, 320);
  move(400, 350);
  release(400, 350);
  EXPECT_TRUE(snapshotTaken());
  EXPECT_EQ(editor.document.undoSnapshots[2].width(), 700);  // one step, not three
  // A command leaves it where it is.
  editor.run(Command::Undo);
  EXPECT_FALSE(editor.tools.stamp.floating.active);
  EXPECT_EQ(at(400, 350), Green);
}

TEST_F(StampPreferences, SomethingDrawnOverAFreeStampDropsItRatherThanBeErased) {
  editor.preferences.placeBalloonsFreely = true;
  arm(0, 200);
  press(300, 300);
  release(300, 300);
  // A window's Done letters over it while it still floats.
  editor.canvas.image().fillRect({290, 290, 20, 20}, Red);
  press(300, 300);
  move(500, 300);
  release(500, 300);
  EXPECT_EQ(at(300, 300), Red);
  // The press dropped the old stamp and landed a new one, which the drag moved.
  EXPECT_EQ(editor.tools.stamp.floating.left, 500 - 193 / 2);
}

}  // namespace
}  // namespace ink
