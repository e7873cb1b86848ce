// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own files are found from the executable's place: beside it
// in a build tree, in the installed layout relative to bin/ otherwise.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "core/ProgramFiles.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFiles, BesideTheExecutableInABuildTreeElseTheInstalledFolder) {
  QTemporaryDir root;
  const fs::path tree = root.path().toStdString();
  fs::create_directories(tree / "build" / "GRAPHICS");
  fs::create_directories(tree / "usr" / "bin");
  fs::create_directories(tree / "usr" / "share" / "inkpanel" / "GRAPHICS");
  const std::string build = (tree / "build").string(), bin = (tree / "usr" / "bin").string();
  EXPECT_EQ(ProgramFilesFolder(build, "GRAPHICS", "../share/inkpanel"), build);
  EXPECT_EQ(ProgramFilesFolder(bin, "GRAPHICS", "../share/inkpanel"), (tree / "usr/share/inkpanel").string());
  EXPECT_EQ(ProgramFilesFolder(bin, "inkpanel-decoders.so", "../lib/x86_64-linux-gnu/inkpanel"),
            (tree / "usr/lib/x86_64-linux-gnu/inkpanel").string());
  // A file beside the executable counts as well as a folder.
  std::ofstream(tree / "build" / "inkpanel-decoders.so") << "module";
  EXPECT_EQ(ProgramFilesFolder(build, "inkpanel-decoders.so", "../lib/inkpanel"), build);
}

// This test program runs in the build tree, where the data files are copied beside it.
TEST(ProgramFiles, TheBuildTreeRunsAsItIs) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(DataFolder(), folder);
  EXPECT_TRUE(fs::exists(fs::path(DataFolder()) / "HELP"));
  EXPECT_EQ(ModuleFolder(), folder);
}

}  // namespace
}  // namespace ink
