// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Editor.h"
#include "document/Undo.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"
#include "tools/CanvasMouse.h"
#include "tools/Toolbox.h"
#include "tools/TraceSheet.h"

namespace ink {
namespace {

constexpr ColourValue Red = 0x0000FF;

// The members are built in the order written: the editor needs the platform, and trace is a
// reference into the editor, so it shows the sheet's live state and must come after it.
struct TraceFixture : ::testing::Test {
  FakePlatform platform;
  Editor editor{platform};
  TraceWindowState& trace = editor.tools.trace;
  Surface original;

  void SetUp() override {
    Surface picture(120, 80, White);
    picture.fillRect({20, 20, 30, 30}, Red);  // something to trace over
    editor.canvas.setPicture(picture);
    // The history starts afresh here, so that undo in a test steps back over what the test did and
    // not over this setup.
    ResetHistory(editor);
    original = editor.canvas.image();
  }
  // One straight stroke: a press, a single move to the end point and the release there. The
  // coordinates are the canvas's, though the stroke lands on the sheet.
  void drag(float x1, float y1, float x2, float y2, int button = 1) {
    CanvasPress(editor, button, 0, x1, y1);
    CanvasMove(editor, button, 0, x2, y2);
    CanvasRelease(editor, button, 0, x2, y2);
  }
  // A white sheet of the canvas's size with one black line on it.
  Surface tracing(double x1, double y1, double x2, double y2) {
    PictureBox sheet(120, 80, White);
    // The expected line comes from a fresh PictureBox with its default settings, so the comparison
    // also fails when the sheet draws with another width or style.
    sheet.Line(LineFirstPoint | LineColour, x1, y1, x2, y2, Black);
    return sheet.image();
  }
};

TEST_F(TraceFixture, StrokeGoesOnTheSheetAndFinishedMakesItThePictureUndoBringsItBack) {
  ToolboxClick(editor, ToolboxButton::Trace);
  EXPECT_EQ(editor.selectedTool(), Tool::Trace);
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::Trace));
  ASSERT_EQ(trace.sheet.width(), 120);
  ASSERT_EQ(trace.sheet.height(), 80);

  drag(10, 10, 60, 40);
  EXPECT_TRUE(SameSurface(original, editor.canvas.image())) << "tracing leaves the picture alone";
  EXPECT_TRUE(SameSurface(tracing(10, 10, 60, 40), trace.sheet.image()));

  TraceFinished(editor);
  EXPECT_TRUE(SameSurface(tracing(10, 10, 60, 40), editor.canvas.image()));
  EXPECT_FALSE(trace.loaded);
  EXPECT_FALSE(platform.isToolWindowOpen(ToolWindow::Trace));
  // Closing the window does not change the tool: Trace stays selected with no sheet loaded, a
  // state in which strokes must do nothing.
  EXPECT_EQ(editor.selectedTool(), Tool::Trace);

  UndoLastStep(editor);
  EXPECT_TRUE(SameSurface(original, editor.canvas.image()));
}

TEST_F(TraceFixture, RightButtonDragDrawsNothing) {
  ToolboxClick(editor, ToolboxButton::Trace);
  drag(10, 10, 60, 40, 2);
  EXPECT_TRUE(SameSurface(Surface(120, 80, White), trace.sheet.image()));
  EXPECT_TRUE(SameSurface(original, editor.canvas.image()));
}

TEST_F(TraceFixture, SheetKeepsItsStrokesWhileLoadedAndStrokesAfterClosingAreIgnored) {
  ToolboxClick(editor, ToolboxButton::Trace);
  drag(10, 10, 60, 40);
  ToolboxClick(editor, ToolboxButton::Trace);  // shown again: the same sheet
  EXPECT_TRUE(SameSurface(tracing(10, 10, 60, 40), trace.sheet.image()));

  CloseTraceWindow(editor);  // closed with its close box; "Trace" stays selected
  drag(5, 70, 100, 70);
  EXPECT_TRUE(SameSurface(original, editor.canvas.image()));
  TraceFinished(editor);  // nothing to finish
  EXPECT_TRUE(SameSurface(original, editor.canvas.image()));

  ToolboxClick(editor, ToolboxButton::Trace);
  EXPECT_TRUE(SameSurface(Surface(120, 80, White), trace.sheet.image())) << "a fresh sheet";
}

TEST_F(TraceFixture, ReopenedSheetFollowsTheCanvasSize) {
  ToolboxClick(editor, ToolboxButton::Trace);
  drag(10, 10, 60, 40);
  // The canvas goes from 120 x 80 to 150 x 60 while the sheet is loaded. The stroke's end at (60,
  // 40) lies inside both sizes and must survive; (140, 30) lies in the new strip right of column
  // 119 and must be white.
  editor.canvas.setPicture(Surface(150, 60, White));
  ToolboxClick(editor, ToolboxButton::Trace);
  EXPECT_EQ(trace.sheet.width(), 150);
  EXPECT_EQ(trace.sheet.height(), 60);
  EXPECT_EQ(trace.sheet.image().pixel(60, 40), Black);
  EXPECT_EQ(trace.sheet.image().pixel(140, 30), White);
}

}  // namespace
}  // namespace ink
