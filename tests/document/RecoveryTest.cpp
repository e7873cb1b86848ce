// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy: written for a changed picture, offered back by the next
// program after a crash, refused when damaged or another user's, and gone
// once the changes are saved or given up.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "FileTestSupport.h"
#include "core/Editor.h"
#include "document/Recovery.h"
#include "document/Undo.h"
#include "document/UnsavedChanges.h"
#include "editor/Startup.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

// Plays several runs of the program inside one process, each with its own editor, fake platform
// and recovery copy over one shared folder. A run draws and keeps a copy, crash() drops the
// recovery object but leaves its files, and a later run calls OfferRecovery with a scripted
// answer. The outcome is read from the message box, the canvas and the file names in the folder.
// Answers must be queued before the call that asks, and waitUntilDone() must come before a test
// looks for a copy just written or removed.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no set order, so the names are sorted to give the same list each time.
  std::sort(names.begin(), names.end());
  return names;
}

bool AnyEndsWith(const std::vector<std::string>& names, const std::string& ending) {
  // The length is tested first because the subtraction is unsigned. For "a.info" (6) and
  // ".info.refused" (13) it would wrap round, and compare() would throw.
  for (const std::string& name : names)
    if (name.size() >= ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
      return true;
  return false;
}

// One running program: its editor and its recovery copy in the shared folder.
struct Program {
  explicit Program(const std::string& folder) : recovery(std::make_unique<RecoveryCopy>(folder)) {
    // The editor gets a plain pointer; the unique_ptr below stays the owner.
    editor.recovery = recovery.get();
    OpenMainWindow(editor);
  }
  // A change as the tools make one, and the copy the window writes a few seconds later.
  void drawAndKeep(int x) {
    // Taken before the drawing, so that one undo step removes exactly this rectangle.
    TakeUndoSnapshot(editor);
    editor.canvas.image().fillRect({x, 3, 5, 4}, Rgb(200, 10, 40));
    // Called directly, so a test need not wait for the window to do it.
    KeepRecoveryCopy(editor);
    recovery->waitUntilDone();
  }
  // Ends as a crash would: the lock goes with the process, the copy stays.
  void crash() {
    recovery.reset();
    // The object is gone by now, so the editor must not keep pointing at it.
    editor.recovery = nullptr;
  }
  FakePlatform platform;
  Editor editor{platform};
  std::unique_ptr<RecoveryCopy> recovery;
};

class Recovery : public ::testing::Test {
 protected:
  std::string folder() const { return dir.path("inkpanel"); }
  PictureFolder dir;
};

TEST_F(Recovery, TheFolderFollowsXdgStateHomeOrTheHomeFolder) {
  const char* savedState = std::getenv("XDG_STATE_HOME");
  // Copied into a string because setenv() may invalidate the pointer from getenv(). After this the
  // pointer only tells whether the variable was set.
  const std::string kept = savedState ? savedState : "";
  setenv("XDG_STATE_HOME", "/somewhere/state", 1);
  EXPECT_EQ(RecoveryFolder(), "/somewhere/state/inkpanel");
  setenv("XDG_STATE_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(RecoveryFolder(), std::string(std::getenv("HOME")) + "/.local/state/inkpanel");
  // An unset variable is removed again rather than left empty, so later tests see the environment
  // as it was.
  if (savedState)
    setenv("XDG_STATE_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_STATE_HOME");
}

TEST_F(Recovery, ACrashedProgramsPictureReturnsWithItsNameAsAChangedPicture) {
  auto first = std::make_unique<Program>(folder());
  // Set before the copy is kept, since the name must travel with it to the next program.
  first->editor.panels[PanelFileName] = "panel three.bmp";
  first->drawAndKeep(10);
  // Kept as a separate picture to compare with what the second program restores.
  const Surface drawn = first->editor.canvas.image();
  struct stat st {};
  ASSERT_EQ(stat(folder().c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "only its owner may look into the folder";
  first->crash();

  Program second(folder());
  second.platform.answerMessage(MessageAnswer::Yes);
  OfferRecovery(second.editor);
  ASSERT_NE(second.platform.last("message"), nullptr);
  EXPECT_EQ(second.platform.last("message")->text,
            "Inkpanel was not closed properly. Restore the picture you were working on?");
  EXPECT_EQ(second.platform.last("message")->title, "Inkpanel");
  EXPECT_TRUE(SameSurface(drawn, second.editor.canvas.image()));
  EXPECT_EQ(second.editor.panels[PanelFileName], "panel three.bmp");
  // Restored work is still unsaved, so it has to count as a change.
  EXPECT_TRUE(PictureChanged(second.editor));
  // The copy now belongs to the second program alone: a third finds nothing left behind.
  EXPECT_EQ(FilesIn(folder()).size(), 3u);  // its picture, description and lock
  Program third(folder());
  EXPECT_TRUE(third.recovery->leftBehind().empty());
  OfferRecovery(third.editor);
  EXPECT_EQ(third.platform.count("message"), 0);
}

TEST_F(Recovery, TwoProgramsKeepTheirOwnCopiesAndNoIsAnAnswer) {
  // Both run at the same time on one folder, so their copies must differ in name.
  Program one(folder()), two(folder());
  one.drawAndKeep(5);
  two.drawAndKeep(20);
  EXPECT_NE(one.recovery->picturePath(), two.recovery->picturePath());
  EXPECT_TRUE(one.recovery->leftBehind().empty()) << "a running program's copy is its own";
  two.crash();
  // Only the crash turns the copy of the second program into one left behind; the first program,
  // still running, now finds it.
  ASSERT_EQ(one.recovery->leftBehind().size(), 1u);

  Program next(folder());
  next.platform.answerMessage(MessageAnswer::No);
  OfferRecovery(next.editor);
  EXPECT_FALSE(PictureChanged(next.editor));
  EXPECT_TRUE(next.recovery->leftBehind().empty()) << "No gives the copy up";
  // Giving up the crashed copy must not touch that of the program still running.
  EXPECT_TRUE(std::filesystem::exists(one.recovery->picturePath()));
}

TEST_F(Recovery, SavingOrGivingUpTheChangesRemovesTheCopy) {
  Program program(folder());
  const std::string copy = program.recovery->picturePath();
  program.drawAndKeep(5);
  ASSERT_TRUE(std::filesystem::exists(copy));
  program.platform.answerSave(dir.path("saved.bmp"));
  program.editor.run(Command::Save);
  // The removal may still be under way when the command returns.
  program.recovery->waitUntilDone();
  EXPECT_FALSE(std::filesystem::exists(copy));

  program.drawAndKeep(9);
  ASSERT_TRUE(std::filesystem::exists(copy));
  program.platform.answerMessage(MessageAnswer::Discard);
  EXPECT_TRUE(MayDiscardChanges(program.editor, Leaving::Closing));
  program.recovery->waitUntilDone();
  EXPECT_FALSE(std::filesystem::exists(copy));

  // Undone back to the saved picture: no changes, so no copy.
  program.drawAndKeep(12);
  ASSERT_TRUE(std::filesystem::exists(copy));
  // Two steps, because Discard left the rectangle at 9 on the canvas: the first undo takes away
  // the one at 12, the second the one at 9, and the saved picture is back.
  UndoLastStep(program.editor);
  UndoLastStep(program.editor);
  KeepRecoveryCopy(program.editor);
  program.recovery->waitUntilDone();
  EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(Recovery, ADamagedCopyIsRefusedAndMovedAside) {
  // Each case replaces the description with info; truncatePicture also cuts the picture file
  // short, to test damage that the description does not show.
  struct Case {
    const char* what;
    std::string info;
    bool truncatePicture;
  };
  const Case cases[] = {
      {"a description of something else", "not a recovery copy\n", false},
      {"no size", "inkpanel recovery 1\nname=x.bmp\n", false},
      {"another size", "inkpanel recovery 1\nwidth=7\nheight=7\nname=x.bmp\n", false},
      {"a picture cut short", "inkpanel recovery 1\nwidth=30\nheight=20\nname=x.bmp\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      Program crashed(folder());
      crashed.drawAndKeep(3);
      const std::string picture = crashed.recovery->picturePath();
      // Swaps the last four characters, the extension, for ".info" to get the description that
      // lies beside the picture.
      const std::string info = picture.substr(0, picture.size() - 4) + ".info";
      crashed.crash();
      // Written after the crash, so the program that made the copy can no longer replace it.
      dir.writeBytes("inkpanel/" + std::filesystem::path(info).filename().string(), c.info);
      if (c.truncatePicture) std::filesystem::resize_file(picture, 100);
    }
    Program next(folder());
    const Surface before = next.editor.canvas.image();
    next.platform.answerMessage(MessageAnswer::Ok);
    OfferRecovery(next.editor);
    ASSERT_NE(next.platform.last("message"), nullptr);
    EXPECT_NE(next.platform.last("message")->text.find("could not be read"), std::string::npos)
        << next.platform.last("message")->text;
    EXPECT_EQ(next.platform.last("message")->icon, MessageIcon::Warning);
    EXPECT_TRUE(SameSurface(before, next.editor.canvas.image()));
    EXPECT_TRUE(next.recovery->leftBehind().empty());
    EXPECT_TRUE(AnyEndsWith(FilesIn(folder()), ".info.refused"));
    // The queued Ok was used up, so the warning was really shown.
    EXPECT_TRUE(next.platform.allAnswersUsed());
    // Empties the folder, or the ".info.refused" file of this case would satisfy the check in the
    // next one.
    for (const std::string& name : FilesIn(folder())) std::filesystem::remove(folder() + "/" + name);
  }
}

TEST_F(Recovery, AnotherUsersCopyIsNeverOpened) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  // Declared outside the block because the path is needed after the crashed program is gone.
  std::string picture;
  {
    Program crashed(folder());
    crashed.drawAndKeep(3);
    picture = crashed.recovery->picturePath();
    crashed.crash();
  }
  // Only the picture changes hands; its description still belongs to the user running the test, so
  // the owner of the picture alone must be enough for a refusal.
  ASSERT_EQ(chown(picture.c_str(), 65534, 65534), 0);
  Program next(folder());
  next.platform.answerMessage(MessageAnswer::Ok);
  OfferRecovery(next.editor);
  ASSERT_NE(next.platform.last("message"), nullptr);
  EXPECT_NE(next.platform.last("message")->text.find("belongs to another user"), std::string::npos);
  EXPECT_FALSE(PictureChanged(next.editor));
  // The refused file is renamed, not deleted.
  EXPECT_TRUE(std::filesystem::exists(picture + ".refused"));
}

}  // namespace
}  // namespace ink
