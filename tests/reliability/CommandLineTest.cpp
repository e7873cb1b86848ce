// SPDX-License-Identifier: GPL-3.0-or-later
// Command lines as people mistype them: the batch tool's options and
// values, and the window program's file arguments (names that start with
// "-", names that are not UTF-8, several names).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../document/FileTestSupport.h"
#include "app/StartArguments.h"
#include "core/Editor.h"
#include "core/Version.h"
#include "editor/Startup.h"
#include "document/PictureFile.h"
#include "document/OpenSaveCommands.h"
#include "cli/BatchTool.h"
#include "support/FakePlatform.h"
#include "support/PictureBytes.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err;
};

// The test runs in the picture folder, so that names may start with "-".
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    before = fs::current_path();
    fs::current_path(folder.path(""));
    folder.writeBmp("in.bmp", picture);
  }
  void TearDown() override { fs::current_path(before); }
  Outcome run(std::vector<std::string> args) {
    fs::remove("out.bmp");
    std::ostringstream out, err;
    const int status = RunBatchTool(args, out, err, false);
    return {status, out.str(), err.str()};
  }

  PictureFolder folder;
  fs::path before;
  const Surface picture = SixteenColours(12, 9);
};

TEST_F(CommandLine, HelpAndVersionAreAskedForOnlyAsTheFirstArgument) {
  for (const char* help : {"--help", "-h"}) {
    const Outcome asked = run({help});
    EXPECT_EQ(asked.status, BatchOk);
    EXPECT_NE(asked.out.find("usage:"), std::string::npos);
    // Later it is no option: here an operation the tool does not know.
    const Outcome later = run({"in.bmp", "out.bmp", "invert", help});
    EXPECT_EQ(later.status, BatchError) << help;
    EXPECT_EQ(later.out, "");
    EXPECT_NE(later.err.find("unknown operation"), std::string::npos) << later.err;
    EXPECT_FALSE(fs::exists("out.bmp"));
  }
  const Outcome version = run({"--version"});
  EXPECT_EQ(version.status, BatchOk);
  EXPECT_EQ(version.out, VersionLine() + "\n");
  EXPECT_EQ(run({"in.bmp", "out.bmp", "--version"}).status, BatchError);
}

TEST_F(CommandLine, TwoDashesEndTheOptions) {
  folder.writeBmp("--in.bmp", picture);
  EXPECT_NE(run({"--in.bmp", "out.bmp", "invert"}).err.find("unknown option --in.bmp"), std::string::npos);
  EXPECT_EQ(run({"--", "--in.bmp", "out.bmp", "invert"}).status, BatchOk);
  EXPECT_EQ(run({"--right-colour", "#FF8000", "--", "--in.bmp", "--out.bmp", "invert"}).status, BatchOk);
  EXPECT_TRUE(fs::exists("--out.bmp"));
}

// Text after a value's number is a slip the menu command would silently
// drop ("50abc" is 50 there): the batch tool refuses the whole command.
// A number the command refuses leaves the picture as it is, as before.
TEST_F(CommandLine, AValueWithMoreThanANumberIsAnError) {
  for (const char* step : {"brightness=50abc", "pixelate=3x", "brightness=0x10", "circular=2.5.1",
                           "replace-colour=120,80,100x", "lighting=1,2,3 4,5"}) {
    const Outcome outcome = run({"in.bmp", "out.bmp", step});
    EXPECT_EQ(outcome.status, BatchError) << step;
    EXPECT_NE(outcome.err.find("has more than a number"), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists("out.bmp")) << step;
  }
  for (const char* step : {"brightness= 50 ", "pixelate=3", "brightness=1e2", "replace-colour=120,80,100"}) {
    EXPECT_EQ(run({"in.bmp", "out.bmp", step}).status, BatchOk) << step;
  }
  // The window's input box still reads the leading number, as it must.
  FakePlatform platform;
  Editor editor(platform);
  OpenMainWindow(editor);
  editor.canvas.setPicture(picture);
  platform.answerInput("50abc");
  editor.run(Command::Brightness);
  EXPECT_FALSE(editor.canvas.image().samePixels(picture));
  EXPECT_TRUE(platform.allAnswersUsed());
}

// The window program's arguments: a name starting with "-" that names a
// file is a picture, not an option for Qt; one that names no file is left
// to Qt (which takes its own and leaves the rest); after "--" every
// argument is a picture; several pictures open the first and say so.
TEST_F(CommandLine, TheWindowTakesFilesThatLookLikeOptions) {
  folder.writeBmp("-style.bmp", picture);
  folder.writeBmp("-reverse", picture);
  std::vector<std::string> given = {"inkpanel", "-style", "fusion", "-reverse", "-style.bmp", "--", "-x", "a.bmp"};
  std::vector<char*> argv;
  for (std::string& arg : given) argv.push_back(arg.data());
  StartArguments arguments(static_cast<int>(argv.size()), argv.data());
  std::vector<std::string> forQt;
  for (int i = 0; i < arguments.qtArgc(); ++i) forQt.push_back(arguments.qtArgv()[i]);
  EXPECT_EQ(forQt, (std::vector<std::string>{"inkpanel", "-style", "fusion"}));
  arguments.qtArgc() = 1;  // as Qt leaves it, having taken "-style fusion"
  EXPECT_EQ(arguments.pictures(), (std::vector<std::string>{"-reverse", "-style.bmp", "-x", "a.bmp"}));
  EXPECT_TRUE(arguments.helpOrVersion().empty());
  EXPECT_EQ(OnePictureAtATime({"one.bmp"}), "");
  EXPECT_EQ(OnePictureAtATime({"one.bmp", "two.bmp", "three.bmp"}),
            "inkpanel: only one picture is open at a time; opening one.bmp, not two.bmp, three.bmp");
}

// The program's own options are answered without a window and never reach
// Qt; a file of that name is a picture, and so is every argument after "--".
TEST_F(CommandLine, TheWindowsOwnOptionsAreKeptFromQt) {
  folder.writeBmp("-v", picture);
  std::vector<std::string> given = {"inkpanel", "--help", "-style", "fusion", "-v", "--version", "--", "-h"};
  std::vector<char*> argv;
  for (std::string& arg : given) argv.push_back(arg.data());
  StartArguments arguments(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(arguments.helpOrVersion(), (std::vector<std::string>{"--help", "--version"}));
  std::vector<std::string> forQt(arguments.qtArgv(), arguments.qtArgv() + arguments.qtArgc());
  EXPECT_EQ(forQt, (std::vector<std::string>{"inkpanel", "-style", "fusion"}));
  arguments.qtArgc() = 1;
  EXPECT_EQ(arguments.pictures(), (std::vector<std::string>{"-v", "-h"}));
}

// A name that is not valid UTF-8 (made on a system with another encoding)
// opens: its bytes go to the system as they came.
TEST_F(CommandLine, ANameThatIsNotUtf8Opens) {
  const std::string name = std::string("caf\xE9 ") + "\xFF.bmp";
  ASSERT_EQ(SaveBitmap24(picture, name), "");  // the bytes as they are: Qt's names would be UTF-8
  ASSERT_TRUE(fs::exists(name));
  std::vector<std::string> given = {"inkpanel", name};
  std::vector<char*> argv;
  for (std::string& arg : given) argv.push_back(arg.data());
  StartArguments arguments(2, argv.data());
  ASSERT_EQ(arguments.pictures(), std::vector<std::string>{name});
  FakePlatform platform;
  Editor editor(platform);
  OpenMainWindow(editor);
  EXPECT_TRUE(OpenPictureFile(editor, arguments.pictures().front()));
  EXPECT_TRUE(SameSurface(picture, editor.canvas.image()));
  EXPECT_EQ(run({name, "out.bmp", "invert"}).status, BatchOk);
  fs::remove(name);  // the temporary folder's own removal goes through Qt's UTF-8 names
}

}  // namespace
}  // namespace ink
