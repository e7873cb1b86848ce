// SPDX-License-Identifier: GPL-3.0-or-later
// The question before changes are thrown away: which commands ask, what each
// answer does, and when a picture counts as unchanged.
#include <gtest/gtest.h>

#include <functional>

#include "FileTestSupport.h"
#include "core/Editor.h"
#include "document/Canvas.h"
#include "document/OpenSaveCommands.h"
#include "document/PictureFile.h"
#include "document/Undo.h"
#include "document/UnsavedChanges.h"
#include "editor/Startup.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

class UnsavedChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenMainWindow(editor);
    opened = folder.writeBmp("strip.bmp", PictureFolder::Pattern(20, 10));
    platform.answerOpen(opened);
    editor.run(Command::Open);
    platform.asked.clear();
  }
  // A stroke as the tools make one: a snapshot, then pixels.
  void draw(int x) {
    TakeUndoSnapshot(editor);
    editor.canvas.image().setPixel(x, 2, Black);
    editor.canvas.markDirty({x, 2, 1, 1});
  }

  PictureFolder folder;
  FakePlatform platform;
  Editor editor{platform};
  std::string opened;
};

struct PathCase {
  const char* name;
  std::function<void(Editor&)> run;
};

const PathCase Paths[] = {
    {"New", [](Editor& e) { e.run(Command::NewPicture); }},
    {"Open", [](Editor& e) { e.run(Command::Open); }},
    {"a recent file", [](Editor& e) { e.run(Command::RecentFile0); }},
    {"Acquire Image", [](Editor& e) { e.run(Command::Scan); }},
    {"Capture Screen", [](Editor& e) { e.run(Command::CaptureScreen); }},
};

TEST_F(UnsavedChanges, EveryPathAsksFirstAndCancelKeepsThePicture) {
  draw(3);
  const Surface drawn = editor.canvas.image();
  for (const PathCase& path : Paths) {
    SCOPED_TRACE(path.name);
    platform.asked.clear();
    platform.answerMessage(MessageAnswer::Cancel);
    path.run(editor);
    ASSERT_EQ(platform.asked.size(), 1u) << "only the question is asked";
    EXPECT_EQ(platform.asked[0].text, "Save changes to strip.bmp before opening another picture?");
    EXPECT_EQ(platform.asked[0].title, "Inkpanel");
    EXPECT_TRUE(SameSurface(drawn, editor.canvas.image()));
    EXPECT_EQ(editor.panels[PanelFileName], "strip.bmp");
  }
  // The toolbox's New keeps its own question first; on Yes the save question follows.
  platform.asked.clear();
  platform.answerMessage(MessageAnswer::Yes);
  platform.answerMessage(MessageAnswer::Cancel);
  ToolboxClick(editor, ToolboxButton::NewPicture);
  ASSERT_EQ(platform.asked.size(), 2u);
  EXPECT_EQ(platform.asked[0].text, "Are You Sure");
  EXPECT_EQ(platform.asked[1].title, "Inkpanel");
  EXPECT_TRUE(SameSurface(drawn, editor.canvas.image()));
  EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(UnsavedChanges, AnUnchangedPictureAsksNothing) {
  // Each command goes straight to its own first step, answered here with a cancel.
  platform.answerInput(std::nullopt);
  editor.run(Command::NewPicture);
  platform.answerOpen(std::nullopt);
  editor.run(Command::Open);
  EXPECT_TRUE(MayDiscardChanges(editor, Leaving::Closing));
  EXPECT_EQ(platform.count("message"), 0);
  EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(UnsavedChanges, UndoneBackToTheOpenedPictureCountsAsUnchanged) {
  EXPECT_FALSE(PictureChanged(editor));
  draw(3);
  draw(4);
  EXPECT_TRUE(PictureChanged(editor));
  UndoLastStep(editor);
  EXPECT_TRUE(PictureChanged(editor));
  UndoLastStep(editor);
  EXPECT_FALSE(PictureChanged(editor));
  RedoLast(editor);
  EXPECT_TRUE(PictureChanged(editor));
}

TEST_F(UnsavedChanges, DiscardGoesOnAndSaveWritesTheFileFirst) {
  draw(3);
  platform.answerMessage(MessageAnswer::Discard);
  EXPECT_TRUE(MayDiscardChanges(editor, Leaving::Closing));
  EXPECT_EQ(platform.last("message")->text, "Save changes to strip.bmp before closing?");
  EXPECT_EQ(platform.count("save"), 0);

  // Save: the program's own dialog and questions; the file holds the changes.
  const std::string target = folder.path("kept.bmp");
  const Surface drawn = editor.canvas.image();
  platform.answerMessage(MessageAnswer::Save);
  platform.answerSave(target);
  EXPECT_TRUE(MayDiscardChanges(editor, Leaving::Closing));
  EXPECT_TRUE(SameSurface(drawn, LoadPicture(target).picture));
  EXPECT_FALSE(PictureChanged(editor)) << "a saved picture has no changes";
  EXPECT_EQ(editor.panels[PanelFileName], "kept.bmp");
}

TEST_F(UnsavedChanges, ACancelledOrRefusedSaveCancelsTheCommand) {
  draw(3);
  // The save dialog cancelled.
  platform.answerMessage(MessageAnswer::Save);
  platform.answerSave(std::nullopt);
  EXPECT_FALSE(MayDiscardChanges(editor, Leaving::Closing));
  // "That File Already Exists, Overwright" answered No.
  platform.answerMessage(MessageAnswer::Save);
  platform.answerSave(opened);
  platform.answerMessage(MessageAnswer::No);
  EXPECT_FALSE(MayDiscardChanges(editor, Leaving::Closing));
  // A save that fails: its error, and the picture stays changed.
  platform.answerMessage(MessageAnswer::Save);
  platform.answerSave(folder.path("no such folder/x.bmp"));
  platform.answerMessage(MessageAnswer::Ok);
  EXPECT_FALSE(MayDiscardChanges(editor, Leaving::Closing));
  EXPECT_EQ(platform.last("message")->title, "File Error");
  EXPECT_TRUE(PictureChanged(editor));
  EXPECT_TRUE(platform.allAnswersUsed());
}

}  // namespace
}  // namespace ink
