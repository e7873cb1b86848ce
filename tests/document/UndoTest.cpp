// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/Editor.h"
#include "document/Undo.h"
#include "support/FakePlatform.h"

namespace ink {
namespace {

// Replays edits, undos and redos on an editor over a fake platform, then compares the canvas
// pixels and the Redo menu entry with what the history should give. The table tests turn step
// strings into snapshots, new pictures and menu commands, and one solid colour per picture tells
// which one came back. ResetHistory runs before any step wherever the test relies on filled slots.
TEST(UndoSnapshot, SharesPixelsUntilTheCanvasChanges) {
  FakePlatform platform;
  Editor editor(platform);
  ResetHistory(editor);
  TakeUndoSnapshot(editor);
  EXPECT_TRUE(editor.document.undoSnapshots[0].sharesPixelsWith(editor.canvas.image()));
  editor.canvas.image().setPixel(3, 3, Black);
  // The write gives the canvas pixels of its own, so the snapshot keeps the old white at (3, 3).
  EXPECT_FALSE(editor.document.undoSnapshots[0].sharesPixelsWith(editor.canvas.image()));
  EXPECT_EQ(editor.document.undoSnapshots[0].pixel(3, 3), White);
}

// A picture is named by a number: picture k fills the canvas with colour k
// (0 is the blank start). Steps: "E<k>" an edit to picture k (snapshot first,
// as every command does), "S<k>" the same at another size, "U" Undo, "R" Redo,
// each run through the menu commands.
struct UndoSequence {
  const char* what;
  const char* steps;
  int shows;  // picture on the canvas at the end
  bool redoEnabled;
};

// Each edit stores the picture it replaces. With E1 to E7 those are 0 to 6, and the last five, 2
// to 6, remain: five undos show 6, 5, 4, 3, 2 and a sixth stays at 2.
const UndoSequence kSequences[] = {
    {"undo right after start shows the blank canvas", "U", 0, true},
    {"one undo", "E1 E2 U", 1, true},
    {"five undos step back through five snapshots", "E1 E2 E3 E4 E5 E6 U U U U U", 1, true},
    {"further undos show the oldest again", "E1 E2 E3 E4 E5 E6 U U U U U U U", 1, true},
    {"only five snapshots are kept", "E1 E2 E3 E4 E5 E6 E7 U U U U U U", 2, true},
    {"undo twice, redo once", "E1 E2 E3 U U R", 2, false},
    {"a second redo does nothing", "E1 E2 U R R", 2, false},
    {"redo at start does nothing", "R", 0, false},
    {"an edit after undo keeps redo, which brings back the undone picture", "E1 E2 U E3 R", 2, false},
    {"the edit stays reachable through undo", "E1 E2 U E3 R U", 3, true},
    {"redo is itself undoable", "E1 E2 U R U", 1, true},
};

// Picture 0 needs its own case, as the formula would give Rgb(0, 255, 0) instead of the blank
// white. Picture 2 is Rgb(60, 215, 20).
ColourValue PictureColour(int k) { return k == 0 ? White : Rgb(k * 30, 255 - k * 20, k * 10); }

void Edit(Editor& editor, int k, int width, int height) {
  // Must come before setPicture, or the slot would hold the new picture and undo would change
  // nothing.
  TakeUndoSnapshot(editor);
  editor.canvas.setPicture(Surface(width, height, PictureColour(k)));
}

void RunSteps(Editor& editor, const std::string& steps) {
  std::istringstream in(steps);
  std::string step;
  while (in >> step) {
    switch (step[0]) {
      // 525 x 404 is also the size of the starting canvas, so the size checks hold for rows
      // without an edit, such as "U" and "R".
      case 'E': Edit(editor, std::stoi(step.substr(1)), 525, 404); break;
      case 'S': Edit(editor, std::stoi(step.substr(1)), 300, 200); break;
      case 'U': editor.run(Command::Undo); break;
      case 'R': editor.run(Command::Redo); break;
    }
  }
}

TEST(UndoRedo, SequencesShowTheRightPictureAndRedoState) {
  for (const UndoSequence& s : kSequences) {
    SCOPED_TRACE(std::string(s.what) + ": " + s.steps);
    // A new editor for each row keeps one row's history out of the next.
    FakePlatform platform;
    Editor editor(platform);
    ResetHistory(editor);
    RunSteps(editor, s.steps);
    const Surface& canvas = editor.canvas.image();
    EXPECT_EQ(canvas.width(), 525);
    EXPECT_EQ(canvas.height(), 404);
    EXPECT_TRUE(canvas.samePixels(Surface(525, 404, PictureColour(s.shows))));
    EXPECT_EQ(editor.menu.get(Command::Redo).enabled, s.redoEnabled);
    EXPECT_EQ(editor.menu.get(Command::Redo).enabled, s.redoEnabled);
    // Undo stays enabled even after the oldest snapshot is reached.
    EXPECT_TRUE(editor.menu.get(Command::Undo).enabled);
  }
}

TEST(UndoRedo, RedoStartsDisabled) {
  FakePlatform platform;
  Editor editor(platform);
  EXPECT_FALSE(editor.menu.get(Command::Redo).enabled);
  EXPECT_FALSE(editor.menu.get(Command::Redo).enabled);
}

TEST(UndoRedo, PictureOfAnotherSizeComesBackAtItsOwnSize) {
  FakePlatform platform;
  Editor editor(platform);
  ResetHistory(editor);
  RunSteps(editor, "E1 S2");
  EXPECT_EQ(editor.canvas.width(), 300);
  editor.run(Command::Undo);
  EXPECT_EQ(editor.canvas.width(), 525);
  EXPECT_EQ(editor.canvas.height(), 404);
  // The far corner lies outside 300 x 200, so it shows that the whole larger picture returned.
  EXPECT_EQ(editor.canvas.image().pixel(524, 403), PictureColour(1));
  editor.run(Command::Redo);
  EXPECT_EQ(editor.canvas.width(), 300);
  EXPECT_EQ(editor.canvas.height(), 200);
  EXPECT_EQ(editor.canvas.image().pixel(0, 0), PictureColour(2));
}

TEST(UndoRedo, ResetHistoryMakesEverySlotTheNewPicture) {
  FakePlatform platform;
  Editor editor(platform);
  ResetHistory(editor);
  RunSteps(editor, "E1 E2 E3");
  // Set without a snapshot, so only the ResetHistory below can bring this picture into the slots.
  editor.canvas.setPicture(Surface(525, 404, PictureColour(9)));
  ResetHistory(editor);
  // With the old slots still in place, these undos would show pictures 2, 1 and 0.
  RunSteps(editor, "U U U");
  EXPECT_EQ(editor.canvas.image().pixel(0, 0), PictureColour(9));
}

TEST(UndoRedo, UndoBeforeAnyPictureKeepsTheCanvas) {
  FakePlatform platform;
  Editor editor(platform);  // no picture has filled the slots yet
  editor.run(Command::Undo);
  EXPECT_EQ(editor.canvas.width(), 525);
  EXPECT_EQ(editor.canvas.image().pixel(0, 0), White);
}

}  // namespace
}  // namespace ink
