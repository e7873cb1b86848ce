// SPDX-License-Identifier: GPL-3.0-or-later
// "Filters work on the selection": with the frame shown, an operation changes
// only what it frames, as one undo step; off, or for the rotation, the wave
// and the lighting, the whole picture as always.
#include <gtest/gtest.h>

#include "core/Editor.h"
#include "document/Undo.h"
#include "effects/OnSelection.h"
#include "effects/Operations.h"
#include "filters/FilterTestSupport.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"
#include "surface/Gdi.h"

namespace ink {
namespace {

// Checks that a command run with a selection frame changes just the framed part, by comparing it
// with a second editor whose whole picture is that part. The fixture shows a 20x15 frame on a
// 60x40 noise picture and turns the preference on; both are needed for the frame to count. Undo
// slot 0 is watched to see that a change takes one step and a refused one takes none. The commands
// that work on the whole picture are compared with an editor that has no frame set.
Surface Part(const Surface& s, Rect r) {
  Surface out(r.w, r.h);
  BitBlt(out, 0, 0, r.w, r.h, s, r.x, r.y, SRCCOPY);
  return out;
}

struct OnSelection : ::testing::Test {
  FakePlatform platform;
  Editor editor{platform};
  const Surface picture = NoisePicture(60, 40, 7);
  const Rect frame{10, 5, 20, 15};
  OnSelection() {
    editor.canvas.setPicture(picture);
    // Clears the history after the picture is set, so each test starts with no earlier steps.
    ResetHistory(editor);
    editor.overlays.selectionFrame = {true, double(frame.x), double(frame.y), double(frame.w), double(frame.h), false};
    editor.preferences.filtersOnSelection = true;
  }
  // The command run on the framed part alone, by itself.
  Surface OnThePartAlone(Command command) {
    // A separate editor, so that neither the frame nor the history of the one under test has any
    // part in the expected result.
    FakePlatform other;
    Editor alone(other);
    alone.canvas.setPicture(Part(picture, frame));
    alone.run(command);
    return alone.canvas.image();
  }
};

TEST_F(OnSelection, TheFramedPartChangesAsAPictureOfItsOwnWouldAndTheRestStays) {
  // Blur and Emboss must treat the frame's edges as picture edges and not read pixels outside.
  // Hammered must count its grid from the frame's corner: its first point (5, 5) is (15, 10) in
  // the whole picture.
  for (Command command : {Command::Invert, Command::Blur, Command::Emboss, Command::FlipHorizontal,
                          Command::FlipVertical, Command::Desaturate, Command::Hammered}) {
    SCOPED_TRACE(CommandName(command));
    editor.canvas.setPicture(picture);
    ResetHistory(editor);
    editor.run(command);
    const Surface& after = editor.canvas.image();
    ASSERT_EQ(after.width(), 60);
    // The expected result is the untouched picture with the separately changed part copied back in
    // at the frame's corner.
    Surface expected = picture;
    const Surface part = OnThePartAlone(command);
    BitBlt(expected, frame.x, frame.y, frame.w, frame.h, part, 0, 0, SRCCOPY);
    EXPECT_TRUE(SameSurface(expected, after));
    // One undo step brings the whole picture back.
    EXPECT_TRUE(SameSurface(picture, editor.document.undoSnapshots[0]));
    editor.run(Command::Undo);
    EXPECT_TRUE(SameSurface(picture, editor.canvas.image()));
  }
}

TEST_F(OnSelection, BrightnessTakesOneStepThereAndACancelNone) {
  // A surface unlike the picture, so that the snapshot taken by the command can be told from what
  // was in the slot before.
  editor.document.undoSnapshots[0] = Surface(1, 1, Black);
  platform.answerInput("0");  // black
  editor.run(Command::Brightness);
  // The frame's first pixel has turned black, while the corner of the picture, outside the frame,
  // keeps its colour.
  EXPECT_EQ(editor.canvas.image().pixel(frame.x, frame.y), Black);
  EXPECT_EQ(editor.canvas.image().pixel(0, 0), picture.pixel(0, 0));
  EXPECT_TRUE(SameSurface(picture, editor.document.undoSnapshots[0]));

  // A refused answer changes nothing and takes no step.
  const Surface before = editor.canvas.image();
  const Surface slot0 = editor.document.undoSnapshots[0];
  platform.answerInput("300");
  editor.run(Command::Brightness);
  EXPECT_TRUE(SameSurface(before, editor.canvas.image()));
  // Sharing the buffer is stricter than equal pixels: it shows that the slot was not written
  // again, even with the same content.
  EXPECT_TRUE(editor.document.undoSnapshots[0].sharesPixelsWith(slot0));
}

TEST_F(OnSelection, RotationWaveAndLightingKeepTheWholePicture) {
  for (Command command : {Command::Rotate, Command::Wave, Command::Lighting, Command::ReplaceColour})
    EXPECT_FALSE(WorksOnSelection(command)) << CommandName(command);
  // Goes through the whole table, so an operation added later must work on the selection or be
  // named in this list.
  for (const Operation& op : Operations()) {
    const bool whole = op.command == Command::Rotate || op.command == Command::Wave ||
                       op.command == Command::Lighting || op.command == Command::ReplaceColour;
    EXPECT_EQ(WorksOnSelection(op.command), !whole) << CommandName(op.command);
  }

  FakePlatform other;
  Editor whole(other);
  whole.canvas.setPicture(picture);
  whole.run(Command::Wave);
  editor.run(Command::Wave);
  EXPECT_TRUE(SameSurface(whole.canvas.image(), editor.canvas.image()));
}

TEST_F(OnSelection, OffOrWithTheFrameHiddenTheWholePictureChanges) {
  FakePlatform other;
  Editor whole(other);
  whole.canvas.setPicture(picture);
  whole.run(Command::Invert);
  // Way 0 has the preference on and the frame hidden, way 1 the preference off and the frame
  // shown. Either one missing means the whole picture.
  for (int way = 0; way < 2; ++way) {
    editor.canvas.setPicture(picture);
    editor.preferences.filtersOnSelection = way == 0;
    editor.overlays.selectionFrame.visible = way != 0;
    editor.run(Command::Invert);
    EXPECT_TRUE(SameSurface(whole.canvas.image(), editor.canvas.image())) << way;
  }
}

}  // namespace
}  // namespace ink
