// SPDX-License-Identifier: GPL-3.0-or-later
// A shape drag cut into by a command (a key press mid-drag, a dialog taking
// the mouse): the rubber band goes, and the rest of the drag paints nothing.
#include "tools/ToolFixture.h"

namespace ink {
namespace {

bool AnyBandShown(const Overlays& o) {
  bool shown = o.rubberLine.visible || o.rubberBox.visible;
  for (const LineOverlay& side : o.rubberPolygon) shown = shown || side.visible;
  return shown;
}

class CanvasDrag : public ToolTest {
 protected:
  CanvasDrag() { platform.clipboard = Surface(8, 8, Red); }
};

TEST_F(CanvasDrag, ACommandMidDragRemovesTheBandAndTheRestOfTheDragPaintsNothing) {
  struct Case {
    Tool tool;
    Command command;
    void (*answer)(FakePlatform&);
  };
  const Case cases[] = {
      {Tool::DrawRectangle, Command::Paste, [](FakePlatform&) {}},
      {Tool::DrawLine, Command::NewPicture,  // its dialog takes the mouse: the release never reaches the canvas
       [](FakePlatform& p) {
         p.answerInput("300");
         p.answerInput("200");
       }},
      {Tool::Polygon, Command::Undo, [](FakePlatform&) {}},
      {Tool::DrawEllipse, Command::Blur, [](FakePlatform&) {}},
      {Tool::DrawRectangle, Command::Open, [](FakePlatform& p) { p.answerOpen(std::nullopt); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tool << " and " << c.command);
    ToolHarness h;
    h.editor.tools.polygon.sides = 5;
    h.platform.clipboard = Surface(8, 8, Red);
    h.select(c.tool);
    h.press(20, 20);
    h.move(80, 60);
    ASSERT_TRUE(AnyBandShown(h.editor.overlays));
    c.answer(h.platform);
    h.editor.run(c.command);
    EXPECT_FALSE(AnyBandShown(h.editor.overlays));
    const Surface after = h.canvas();
    h.markUndoSlots();
    h.move(90, 70);
    h.release(90, 70);
    EXPECT_FALSE(AnyBandShown(h.editor.overlays));
    EXPECT_TRUE(SameSurface(after, h.canvas()));
    EXPECT_FALSE(h.snapshotTaken());
    EXPECT_TRUE(h.platform.allAnswersUsed());
  }
}

TEST_F(CanvasDrag, AfterAnEndedDragTheNextPressDrawsAsEver) {
  select(Tool::DrawRectangle);
  press(10, 10);
  move(30, 30);
  editor.run(Command::Paste);
  release(30, 30);
  select(Tool::DrawRectangle);
  drag(10, 10, 20, 15);
  EXPECT_EQ(at(10, 10), Black);
  EXPECT_EQ(at(19, 14), Black);
  EXPECT_FALSE(AnyBandShown(editor.overlays));
}

// Copy changes neither the picture nor the tool: the drag goes on.
TEST_F(CanvasDrag, CopyMidDragLeavesTheDragAlone) {
  select(Tool::DrawRectangle);
  press(10, 10);
  move(20, 15);
  editor.run(Command::Copy);
  EXPECT_TRUE(editor.overlays.rubberBox.visible);
  release(20, 15);
  EXPECT_EQ(at(19, 14), Black);
}

// The clone marker shown while the clone tool is dragged goes with the drag.
TEST_F(CanvasDrag, TheCloneMarkerGoesWithTheDrag) {
  select(Tool::CloneTool);
  press(5, 5, 1, 4);  // Alt: the source
  release(5, 5, 1, 4);
  press(40, 40);
  ASSERT_TRUE(editor.overlays.cloneMarker.visible);
  editor.run(Command::Undo);
  EXPECT_FALSE(editor.overlays.cloneMarker.visible);
}

}  // namespace
}  // namespace ink
