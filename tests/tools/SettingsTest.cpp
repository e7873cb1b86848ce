// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolFixture.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

// The second argument is the mouse button: 1 left, 2 right, 4 middle.
TEST_F(ToolTest, PaletteLeftSetsLeftRightSetsRightMiddleSetsNeither) {
  PaletteClick(editor, 1, Red);
  PaletteClick(editor, 2, Green);
  editor.shell.leftColourSwatch.BackColor = Blue;  // panels out of date: the middle button still repaints them
  PaletteClick(editor, 4, Blue);
  EXPECT_EQ(editor.colours.left, Red);
  EXPECT_EQ(editor.colours.right, Green);
  // The swatch was set to Blue and the middle click also carried Blue, so Red can only come from
  // repainting out of colours.left.
  EXPECT_EQ(editor.shell.leftColourSwatch.BackColor, Red);
  EXPECT_EQ(editor.shell.rightColourSwatch.BackColor, Green);
}

TEST_F(ToolTest, BrushTipButtonsSetTheOption) {
  for (int tip = 0; tip < 12; ++tip) {
    BrushTipClick(editor, tip);
    EXPECT_EQ(editor.tools.brush.tip, tip);
  }
}

// The rubber line previews what the canvas will draw, so both have to hold the same style number.
TEST_F(ToolTest, LineStyleSetsCanvasAndRubberLineTogether) {
  for (int style = 0; style < 5; ++style) {
    LineStyleClick(editor, style);
    EXPECT_EQ(editor.canvas.DrawStyle, style);
    EXPECT_EQ(editor.overlays.rubberLine.style, style);
  }
}

TEST_F(ToolTest, FilledAndClearSetTheShapeOption) {
  // Index 0 is filled and 1 is clear, the reverse of the flag's own values.
  ShapeOptionClick(editor, 0);
  EXPECT_TRUE(editor.tools.filledShapes);
  ShapeOptionClick(editor, 1);
  EXPECT_FALSE(editor.tools.filledShapes);
}

TEST_F(ToolTest, FillPatternOptionsGiveFillStyles) {
  // Horizontal, vertical, up diagonal, down diagonal, cross, diagonal cross, and "Solid" gives 0, not 1.
  const int expected[7] = {2, 3, 4, 5, 6, 7, 0};
  // Options 0 to 5 give the option plus 2; only option 6 breaks the rule.
  for (int option = 0; option < 7; ++option) {
    FillPatternClick(editor, option);
    EXPECT_EQ(editor.tools.fillPattern, expected[option]) << "option " << option;
  }
}

// Rows of the sample strip's middle column that the sample stroke paints.
int SampleThickness(const PictureBox& sample) {
  // Each comparison adds 1 or 0, so the sum is the stroke's height in pixels.
  int painted = 0;
  for (int y = 0; y < sample.height(); ++y) painted += sample.image().pixel(sample.width() / 2, y) == Black;
  return painted;
}

TEST_F(ToolTest, SliderValueReachesCanvasWidthAndSample) {
  // The width falls from 7 to 1 before it rises to 20: a sample strip not cleared between strokes
  // would still count 7 rows at width 1.
  for (int value : {7, 1, 20}) {
    LineWidthChanged(editor, value);
    EXPECT_EQ(editor.tools.lineWidth, value);
    EXPECT_EQ(editor.canvas.DrawWidth, value);
    EXPECT_EQ(SampleThickness(editor.tools.lineWidthSample), value) << "width " << value;
  }
  // The slider's range is 1 to 20.
  LineWidthChanged(editor, 0);
  // Values outside the range are held at its nearer end: 0 becomes 1 and 40 becomes 20.
  EXPECT_EQ(editor.canvas.DrawWidth, 1);
  LineWidthChanged(editor, 40);
  EXPECT_EQ(editor.canvas.DrawWidth, 20);
}

TEST_F(ToolTest, SliderWidthIsUsedByThePencil) {
  LineWidthChanged(editor, 7);
  select(Tool::Pencil);
  press(100, 100);
  move(200, 100);
  int painted = 0;
  // Column 150 is half way along the stroke, away from its ends, and rows 80 to 119 leave ample
  // room around a 7-pixel line at y = 100.
  for (int y = 80; y < 120; ++y) painted += at(150, y) == Black;
  EXPECT_EQ(painted, 7);
}

}  // namespace
}  // namespace ink
