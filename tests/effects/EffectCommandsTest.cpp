// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/Editor.h"
#include "document/Undo.h"
#include "effects/ColourReplacement.h"
#include "effects/EffectCommands.h"
#include "effects/Flip.h"
#include "effects/Lighting.h"
#include "effects/Operations.h"
#include "tools/CanvasMouse.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"
#include "EffectTestSupport.h"

namespace ink {
namespace {

// Runs the effect commands on an Editor over a FakePlatform and checks the canvas, undo slot 0,
// the progress and the questions asked. SetUp loads a numbered picture and puts a marker surface
// in slot 0: a command that takes a snapshot replaces it with the picture from before, one that
// takes none leaves it there. Answers for the prompts are queued before the effect runs and are
// used up in that order. Tests call SetUp again to begin another case from the same state. The
// batch values are also parsed on their own, without an editor.
struct EffectCommands : ::testing::Test {
  FakePlatform platform;
  Editor editor{platform};
  Surface before;
  Surface marker{3, 3, Black};  // what undo slot 0 holds before the command

  void SetUp() override {
    editor.canvas.setPicture(Numbered(24, 18));
    before = editor.canvas.image();
    // At 3x3 the marker can't equal the 24x18 picture, so the two outcomes can't be confused.
    editor.document.undoSnapshots[0] = marker;
  }
  bool snapshotTaken() const { return editor.document.undoSnapshots[0].samePixels(before); }
  bool canvasUnchanged() const { return editor.canvas.image().samePixels(before); }
};

TEST_F(EffectCommands, FlipsAndRotationSnapshotAndMakeTheResultTheCanvasPicture) {
  for (Command command : {Command::FlipHorizontal, Command::FlipVertical, Command::Rotate}) {
    // Puts the picture and the marker back; otherwise the snapshot of the previous command would
    // still be in slot 0.
    SetUp();
    editor.run(command);
    EXPECT_TRUE(snapshotTaken()) << command;
    // The rotation also keeps 24x18; the sides are not swapped.
    EXPECT_EQ(editor.canvas.width(), 24);
    EXPECT_EQ(editor.canvas.height(), 18);
    EXPECT_TRUE(SameSurface(editor.canvas.image(), editor.canvas.picture())) << command;
    EXPECT_FALSE(canvasUnchanged()) << command;
  }
  Surface mirrored;
  SetUp();
  // The rotation in the loop above left its own progress here. Starting from 0 lets the check
  // after the flips show that they wrote nothing.
  editor.filters.progressPercent = 0;
  editor.run(Command::FlipHorizontal);
  FlipHorizontal(before, mirrored);
  EXPECT_TRUE(SameSurface(mirrored, editor.canvas.image()));
  editor.run(Command::FlipHorizontal);
  EXPECT_TRUE(SameSurface(before, editor.canvas.image()));
  EXPECT_EQ(editor.filters.progressPercent, 0);  // flips report no progress
  editor.run(Command::Rotate);
  EXPECT_EQ(editor.filters.progressPercent, 100);
}

TEST_F(EffectCommands, WaveSnapshotsHammeredDoesNot) {
  editor.run(Command::Wave);
  EXPECT_TRUE(snapshotTaken());
  EXPECT_EQ(editor.filters.progressPercent, 100);

  // Wave has filled slot 0 with its snapshot, so the marker must go back in before Hammered is
  // tested.
  SetUp();
  // Hammered leaves channels up to 99 as they are; white, at 255, is sure to show a change.
  editor.canvas.setPicture(Surface(30, 30, White));
  // Without this, canvasUnchanged() would compare with the numbered picture and the check below
  // would pass whatever Hammered did.
  before = editor.canvas.image();
  editor.run(Command::Hammered);
  EXPECT_TRUE(editor.document.undoSnapshots[0].samePixels(marker));
  EXPECT_FALSE(canvasUnchanged());
  EXPECT_EQ(editor.filters.progressPercent, 100);
}

TEST_F(EffectCommands, LiteArmsTheLightingToolWhoseEffectAsksLevelAndRadius) {
  editor.run(Command::Lighting);
  EXPECT_EQ(editor.panels[PanelTool], "Lighting");

  platform.answerInput("100");
  platform.answerInput("6");
  LightingEffect(editor, 12, 9);
  EXPECT_FALSE(canvasUnchanged());
  // Stops the test here if a question is missing, because the next lines index asked[0] and
  // asked[1].
  ASSERT_EQ(platform.count("input"), 2);
  EXPECT_EQ(platform.asked[0].text, "Enter Brightness Level (0-100)");
  EXPECT_EQ(platform.asked[0].title, "Brightness");
  EXPECT_EQ(platform.asked[1].text, "Enter Radius ");
  EXPECT_EQ(platform.asked[1].title, "Light Radius");
}

TEST_F(EffectCommands, LightingStopsOnARejectedLevelAndLightsNothingForARejectedRadius) {
  // nullopt radius: not asked at all.
  struct Case {
    std::optional<std::string> level;
    // An outer value holding an inner nullopt means that the radius is asked and the prompt is
    // cancelled.
    std::optional<std::optional<std::string>> radius;
  };
  // Levels 101 and -1 end the effect before the second prompt. Level 0, a cancelled level and
  // "abc" still lead to the radius prompt but light nothing. With level 50 the radius is at fault:
  // 0, -5, 40000 or cancelled.
  for (Case c : {Case{"101", std::nullopt}, Case{"-1", std::nullopt}, Case{"0", "20"}, Case{std::nullopt, "20"},
                 Case{"abc", std::optional<std::string>{}}, Case{"50", "0"}, Case{"50", "-5"}, Case{"50", "40000"},
                 Case{"50", std::optional<std::string>{}}}) {
    SetUp();
    platform.answerInput(c.level);
    if (c.radius) platform.answerInput(*c.radius);
    LightingEffect(editor, 12, 9);
    // A radius answer left in the queue would mean that the second prompt never came.
    EXPECT_TRUE(platform.allAnswersUsed()) << c.level.value_or("Cancel");
    EXPECT_TRUE(canvasUnchanged()) << c.level.value_or("Cancel");
  }
}

TEST_F(EffectCommands, ALeftPressLightsOnceWithASnapshotAndASecondPressDoesNothing) {
  editor.run(Command::Lighting);
  CanvasPress(editor, 2, 0, 12, 9);  // the right button: nothing, the tool stays armed
  EXPECT_EQ(platform.count("input"), 0);
  EXPECT_EQ(editor.selectedTool(), Tool::Lighting);

  platform.answerInput("80");
  platform.answerInput("5");
  // Button 1 is the left one. This press asks both questions, lights the disc and puts the tool
  // down.
  CanvasPress(editor, 1, 0, 12, 9);
  CanvasRelease(editor, 1, 0, 12, 9);
  EXPECT_TRUE(snapshotTaken());
  EXPECT_FALSE(canvasUnchanged());
  EXPECT_EQ(editor.selectedTool(), Tool::None);

  const Surface lit = editor.canvas.image();
  CanvasPress(editor, 1, 0, 12, 9);
  CanvasRelease(editor, 1, 0, 12, 9);
  // Still the two questions of the first press: with the tool put down, the second press asks
  // nothing.
  EXPECT_EQ(platform.count("input"), 2);
  EXPECT_TRUE(editor.canvas.image().samePixels(lit));

  // A stopped Lighting still leaves its undo level and puts the tool down.
  SetUp();
  editor.run(Command::Lighting);
  // Above 100, so the effect stops after the first question and no radius needs to be queued.
  platform.answerInput("150");
  CanvasPress(editor, 1, 0, 12, 9);
  EXPECT_TRUE(snapshotTaken());
  EXPECT_TRUE(canvasUnchanged());
  EXPECT_EQ(editor.selectedTool(), Tool::None);
}

TEST_F(EffectCommands, ReplaceColourOpensItsWindowAndDoneAppliesTheMarkers) {
  editor.run(Command::ReplaceColour);
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::ColourReplacement));

  ColourReplacementModel model;
  model.mouse(0, 1, 100.5f);  // still the middle
  ColourReplacementDone(editor, model);
  EXPECT_FALSE(platform.isToolWindowOpen(ToolWindow::ColourReplacement));
  // With all markers in the middle there is nothing to change, so Done closes the window without
  // using an undo level.
  EXPECT_TRUE(editor.document.undoSnapshots[0].samePixels(marker));
  EXPECT_TRUE(canvasUnchanged());

  editor.run(Command::ReplaceColour);
  // The same model goes on: red moves to 0 while green and blue stay at 100. Done then copies the
  // levels into editor.effects.
  model.mouse(0, 1, 0);
  ColourReplacementDone(editor, model);
  EXPECT_TRUE(snapshotTaken());
  EXPECT_EQ(editor.effects.RedLevel, 0);
  EXPECT_EQ(editor.effects.GreenLevel, 100);
  // Red is the low byte, so level 0 clears it and leaves green and blue alone. Every fifth pixel
  // each way is sampled.
  for (int y = 0; y < 18; y += 5)
    for (int x = 0; x < 24; x += 5) EXPECT_EQ(editor.canvas.image().pixel(x, y), before.pixel(x, y) & 0xFFFF00);
  EXPECT_FALSE(platform.isToolWindowOpen(ToolWindow::ColourReplacement));

  editor.run(Command::ReplaceColour);
  ColourReplacementCancel(editor);
  EXPECT_FALSE(platform.isToolWindowOpen(ToolWindow::ColourReplacement));
}

TEST_F(EffectCommands, BatchOperationsRunTheMenuCode) {
  for (const char* name :
       {"flip-horizontal", "flip-vertical", "rotate", "wave", "hammered", "lighting", "replace-colour"}) {
    const Operation* op = FindBatchOperation(name);
    ASSERT_TRUE(op) << name;
    // A batch name is of use only if its command is also registered with the editor.
    EXPECT_TRUE(editor.commands.has(op->command)) << name;
  }
  // Lighting with values: the same pixels as a press answered with them.
  platform.answerInput("100");
  platform.answerInput("6");
  LightingEffect(editor, 12, 9);
  const Surface pressed = editor.canvas.image();
  // Puts the unlit picture back, so that the batch run below starts from the same pixels as the
  // press did.
  editor.canvas.setPicture(before);
  const Operation* lighting = FindBatchOperation("lighting");
  // Both are optional parts of an operation and are used below, so the test must stop here if one
  // is missing.
  ASSERT_TRUE(lighting->value && lighting->batchRun);
  // The order is x, y, level, radius: the point (12, 9), level 100 and radius 6, as in the press
  // above.
  EXPECT_TRUE(lighting->value->accepts("12,9,100,6"));
  lighting->batchRun(editor, "12,9,100,6");
  EXPECT_TRUE(SameSurface(pressed, editor.canvas.image()));

  const Operation* replace = FindBatchOperation("replace-colour");
  editor.canvas.setPicture(before);
  replace->batchRun(editor, "100,100.5,99.5");
  EXPECT_TRUE(canvasUnchanged());
  // Needs no reset first, since the run before it left the canvas as it was.
  replace->batchRun(editor, "0,100,100");
  EXPECT_EQ(editor.canvas.image().pixel(3, 3), before.pixel(3, 3) & 0xFFFF00);
}

TEST(EffectValues, BatchValuesParseStrictlyAndRejectWhatTheMenuWouldNotRun) {
  // The position keeps its fraction, 12.5, while the radius is a whole number.
  auto light = ParseLightingValues("10,12.5,50,20");
  ASSERT_TRUE(light);
  EXPECT_EQ(light->y, 12.5f);
  EXPECT_EQ(light->radius, 20);
  // Besides values out of range, a wrong number of fields, a field that is no number and a field
  // left out between commas are refused.
  for (const char* bad : {"10,12,101,20", "10,12,50,0", "10,12,50", "10,12,50,20,1", "a,1,2,3", "", "1,,2,3"})
    EXPECT_FALSE(ParseLightingValues(bad)) << bad;
  // Covers both ends of the range: 0 and 200 pass, while -1 and 201 below are refused.
  auto levels = ParseColourLevels("0,150,200");
  ASSERT_TRUE(levels);
  EXPECT_EQ(levels->green, 150);
  for (const char* bad : {"0,150", "-1,100,100", "100,100,201", "x,100,100"})
    EXPECT_FALSE(ParseColourLevels(bad)) << bad;
}

}  // namespace
}  // namespace ink
