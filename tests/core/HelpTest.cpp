// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/Editor.h"
#include "core/Help.h"
#include "core/Version.h"
#include "support/FakePlatform.h"
#include "tools/ToolboxButtons.h"
#include "tools/ToolKeys.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

// Checks the Help and About commands against a fake platform that records opened files and
// messages, and checks the help page's own text against the table of tool keys. The fixture makes
// a program folder for the test process and names it to the platform before a command runs; a test
// then decides through writePage() whether the page exists there. Two tests read environment
// variables instead of using the fixture: a missing INKPANEL_VERSION fails, while a missing
// INKPANEL_SOURCE_DIR only skips.
struct HelpFixture : ::testing::Test {
  FakePlatform platform;
  Editor editor{platform};
  fs::path folder;
  fs::path elsewhere;
  fs::path startFolder = fs::current_path();

  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder. The
    // blanks in the name also put spaces into the path that Help has to open.
    folder = fs::temp_directory_path() / ("inkpanel help " + std::to_string(::getpid()));
    elsewhere = folder / "somewhere else";
    fs::create_directories(folder / "HELP");
    fs::create_directories(elsewhere);
    platform.folder = folder.string();
  }
  void TearDown() override {
    // Leave the folder before deleting it: a test may have made a folder inside it the current
    // one, and the next fixture reads the current folder into startFolder.
    fs::current_path(startFolder);
    fs::remove_all(folder);
  }
  // The stream is a temporary, so the page is written and closed when this statement ends.
  void writePage() { std::ofstream(folder / "HELP" / "Stripforge Help Index.htm") << "<html></html>"; }
};

TEST_F(HelpFixture, OpensThePageBelowTheProgramsFolderWhateverTheCurrentFolder) {
  writePage();
  fs::current_path(elsewhere);
  editor.run(Command::Help);
  ASSERT_EQ(platform.openedFiles.size(), 1u);
  EXPECT_EQ(platform.openedFiles[0], folder.string() + "/HELP/Stripforge Help Index.htm");
  EXPECT_EQ(platform.count("message"), 0);
}

TEST_F(HelpFixture, MissingPageSaysWhereItWasLookedFor) {
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::Help);
  EXPECT_TRUE(platform.openedFiles.empty());
  const FakePlatform::Asked* asked = platform.last("message");
  ASSERT_NE(asked, nullptr);
  EXPECT_NE(asked->text.find(folder.string() + "/HELP/Stripforge Help Index.htm"), std::string::npos) << asked->text;
}

// The version comes from the build's one version: About shows its major and
// minor number, --version the whole of it.
TEST(About, ShowsTheAboutWindowWithTheBuildsVersion) {
  FakePlatform platform;
  Editor editor{platform};
  editor.run(Command::About);
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::About));
  const char* version = std::getenv("INKPANEL_VERSION");
  ASSERT_NE(version, nullptr) << "the build names its version to the tests";
  const std::string full = version;
  EXPECT_EQ(ProgramVersion(), full);
  EXPECT_EQ(VersionLine(), "Inkpanel " + full);
  // Cuts at the last dot, so a version of 1.2.3 is shown as "Version 1.2".
  EXPECT_EQ(AboutVersionText(), "Version " + full.substr(0, full.rfind('.')));
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

// The help page beside the program names every tool letter with the tool's
// button, and the zoom and Redo keys.
TEST(HelpPageTest, ListsEveryKeyOfTheView) {
  const char* source = std::getenv("INKPANEL_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "INKPANEL_SOURCE_DIR is not set";
  std::ifstream file(std::filesystem::path(source) / "HELP" / "Stripforge Help Index.htm");
  ASSERT_TRUE(file) << "no help page";
  // The extra brackets around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  for (const ToolKey& key : ToolKeys) {
    const std::string tip(ButtonEntry(key.button).tip);
    // The row is searched for as literal text, so the page must keep these tags and begin the
    // second cell with the button's tip; whatever follows the tip is free.
    const std::string row = std::string("<tr><td><kbd>") + key.letter + "</kbd></td><td>" + tip;
    EXPECT_NE(page.find(row), std::string::npos) << row;
  }
  for (const char* keys : {"Ctrl+Y", "Ctrl+Shift+Z", "Ctrl++", "Ctrl+-", "Ctrl+0", "Fit Whole Picture"})
    EXPECT_NE(page.find(keys), std::string::npos) << keys;
}

}  // namespace
}  // namespace ink
