// SPDX-License-Identifier: GPL-3.0-or-later
// Saving over what the person already has: through symbolic and hard links,
// over a file of another owner or mode, under the longest names, and with
// the program ended in the middle of the save. The window's Save (the core
// with the fake platform) and the batch tool both.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../document/FileTestSupport.h"
#include "core/Editor.h"
#include "editor/Startup.h"
#include "document/FileReplacement.h"
#include "document/PictureFile.h"
#include "cli/BatchTool.h"
#include "support/FakePlatform.h"
#include "support/PictureBytes.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

class Saving : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenMainWindow(editor);
    editor.canvas.setPicture(picture);
    input = folder.writeBmp("input.bmp", picture);
    std::filesystem::create_directory(folder.path("out"));
  }
  // Saves the canvas as Save does, answering Yes to replacing a file; "" or the error box's text.
  std::string saveInWindow(const std::string& path) {
    const int boxes = platform.count("message");
    const bool existed = fs::exists(fs::symlink_status(path));
    platform.answerSave(path);
    if (existed) platform.answerMessage(MessageAnswer::Yes);
    platform.answerMessage(MessageAnswer::Ok);
    editor.run(Command::Save);
    const bool failed = platform.count("message") > boxes + (existed ? 1 : 0);
    if (!failed) platform.messages.clear();
    return failed ? platform.last("message")->text : "";
  }
  int saveWithTool(const std::string& path) {
    std::ostringstream out, err;
    return RunBatchTool({input, path, "invert"}, out, err, false);
  }
  // The picture each way of saving writes: the canvas, or the batch tool's
  // inverted copy, as it writes it to a plain new file.
  Surface savedBy(bool window) {
    if (window) return picture;
    if (inverted.empty()) {
      EXPECT_EQ(saveWithTool(folder.path("inverted.bmp")), BatchOk);
      inverted = LoadPicture(folder.path("inverted.bmp")).picture;
    }
    return inverted;
  }
  std::string save(bool window, const std::string& path) {
    if (window) return saveInWindow(path);
    return saveWithTool(path) == BatchOk ? "" : "the batch tool failed";
  }
  // The names in the output folder, hidden ones too.
  std::vector<std::string> namesInOut() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path("out"))) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  PictureFolder folder;
  FakePlatform platform;
  Editor editor{platform};
  const Surface picture = SixteenColours(21, 13);
  Surface inverted;
  std::string input;
};

// Saving to a symbolic link writes the file it leads to (through a chain of
// links, or making it when it does not exist yet); the links stay links.
TEST_F(Saving, ASymbolicLinkIsWrittenThroughAndStaysALink) {
  for (bool window : {true, false}) {
    SCOPED_TRACE(window ? "window" : "batch tool");
    const std::string real = folder.path("out/real.bmp"), link = folder.path("out/link.bmp");
    const std::string chain = folder.path("out/chain.bmp"), dangling = folder.path("out/dangling.bmp");
    const std::string made = folder.path("out/made.bmp");
    for (const std::string& path : {real, link, chain, dangling, made}) fs::remove(path);
    folder.writeBytes("out/real.bmp", "yesterday's picture");
    fs::create_symlink("real.bmp", link);
    fs::create_symlink("link.bmp", chain);
    fs::create_symlink("made.bmp", dangling);
    for (const std::string& path : {link, chain, dangling}) {
      EXPECT_EQ(save(window, path), "") << path;
      EXPECT_TRUE(fs::is_symlink(path)) << path;
      EXPECT_TRUE(SameSurface(savedBy(window), LoadPicture(path).picture)) << path;
    }
    EXPECT_TRUE(SameSurface(savedBy(window), LoadPicture(real).picture));
    EXPECT_TRUE(SameSurface(savedBy(window), LoadPicture(made).picture));
    EXPECT_EQ(namesInOut(),
              (std::vector<std::string>{"chain.bmp", "dangling.bmp", "link.bmp", "made.bmp", "real.bmp"}));
  }
  // Links that go round are refused, and nothing is written.
  fs::create_symlink("round-b.bmp", folder.path("out/round-a.bmp"));
  fs::create_symlink("round-a.bmp", folder.path("out/round-b.bmp"));
  EXPECT_NE(saveInWindow(folder.path("out/round-a.bmp")).find("symbolic links"), std::string::npos);
  EXPECT_EQ(saveWithTool(folder.path("out/round-a.bmp")), BatchError);
  EXPECT_TRUE(platform.allAnswersUsed());
}

// A file with a second name keeps it: both names show the new picture.
TEST_F(Saving, AFileWithSeveralNamesKeepsThemAll) {
  for (bool window : {true, false}) {
    SCOPED_TRACE(window ? "window" : "batch tool");
    const std::string name = folder.path("out/name.bmp"), other = folder.path("out/other name.bmp");
    fs::remove(name);
    fs::remove(other);
    folder.writeBytes("out/name.bmp", std::string(5000, 'o'));  // larger than the new file
    fs::create_hard_link(name, other);
    struct stat before {};
    ASSERT_EQ(stat(name.c_str(), &before), 0);
    EXPECT_EQ(save(window, name), "");
    struct stat after {};
    ASSERT_EQ(stat(name.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_TRUE(SameSurface(savedBy(window), LoadPicture(other).picture));
    EXPECT_EQ(namesInOut(), (std::vector<std::string>{"name.bmp", "other name.bmp"}));
  }
}

// The replaced file's mode, group and owner stay (the owner only where the
// system lets this process give a file away: as root).
TEST_F(Saving, TheReplacedFilesModeGroupAndOwnerStay) {
  const bool root = geteuid() == 0;
  for (bool window : {true, false}) {
    SCOPED_TRACE(window ? "window" : "batch tool");
    const std::string path = folder.path("out/shared.bmp");
    fs::remove(path);
    folder.writeBytes("out/shared.bmp", "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    const uid_t owner = root ? 65534 : geteuid();
    const gid_t group = root ? 65534 : getegid();
    ASSERT_EQ(chown(path.c_str(), owner, group), 0);
    EXPECT_EQ(save(window, path), "");
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
    EXPECT_TRUE(SameSurface(savedBy(window), LoadPicture(path).picture));
  }
}

// Every name the folder allows can be saved to: the temporary file's name
// is short and of its own.
TEST_F(Saving, TheLongestNamesSave) {
  for (bool window : {true, false})
    for (std::size_t length : {249u, 250u, 255u}) {
      SCOPED_TRACE(std::to_string(length) + (window ? " window" : " batch tool"));
      const std::string name = std::string(length - 4, window ? 'w' : 'b') + ".bmp";
      EXPECT_EQ(save(window, folder.path("out/" + name)), "");
      EXPECT_TRUE(SameSurface(savedBy(window), LoadPicture(folder.path("out/" + name)).picture));
    }
  EXPECT_EQ(namesInOut().size(), 6u);
}

// In a process of its own: a save that a signal ends as soon as its
// temporary file exists.
[[noreturn]] void EndedMidSave(int signal, bool window, const std::string& input, const std::string& target) {
  static int ending;
  ending = signal;
  WhileSaving = [](const std::string&) { std::raise(ending); };
  if (window) {
    SaveBitmap24(SixteenColours(21, 13), target);
  } else {
    std::ostringstream out, err;
    RunBatchTool({input, target, "invert"}, out, err, false);
    RunBatchTool({input, target, "rotate"}, out, err, false);
  }
  std::exit(0);  // not reached: the signal ends the process
}

// SIGTERM or SIGINT in the middle of a save ends the program as before, and
// takes the temporary file with it; the old file stays as it was.
// The saving process is a fork of this one ("fast" death tests), so it saves
// into this test's own folder, which is looked at afterwards (a fresh
// process would make and leave a folder of its own).
TEST_F(Saving, ASignalMidSaveLeavesNoTemporaryFile) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const std::string target = folder.writeBytes("out/kept.bmp", "yesterday's picture");
  for (int signal : {SIGTERM, SIGINT, SIGHUP})
    for (bool window : {true, false}) {
      SCOPED_TRACE(std::to_string(signal) + (window ? " window" : " batch tool"));
      EXPECT_EXIT(EndedMidSave(signal, window, input, target), ::testing::KilledBySignal(signal), "");
      EXPECT_EQ(namesInOut(), std::vector<std::string>{"kept.bmp"});
      EXPECT_EQ(PictureFolder::readBytes(target), "yesterday's picture");
    }
}

}  // namespace
}  // namespace ink
