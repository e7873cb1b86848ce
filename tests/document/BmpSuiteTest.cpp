// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "document/PictureFile.h"
#include "support/SurfaceCompare.h"
#include "support/TestData.h"

namespace ink {
namespace {

// Runs LoadPicture over the files of the BMP suite: those in folder g must load, those in folder b
// must be refused. FilesIn sorts its list because a directory is read in no fixed order. A folder
// that cannot be opened gives an empty list instead of an exception, and both tests treat an empty
// list as a failure, so a missing suite cannot pass unnoticed.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code error;
  for (auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".bmp") out.push_back(entry.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(BmpSuite, ReadsEveryGoodBmpOfTheSuite) {
  auto files = FilesIn(BmpSuiteFolder() + "/g");
  ASSERT_FALSE(files.empty()) << "the BMP suite is missing: no pictures in " << BmpSuiteFolder();
  for (const auto& file : files) {
    LoadedPicture loaded = LoadPicture(file);
    EXPECT_TRUE(loaded.ok()) << file << ": " << loaded.error;
    // Qt reads the same file as a yardstick, for the size only.
    QImage reference(QString::fromStdString(file));
    EXPECT_EQ(loaded.picture.width(), reference.width()) << file;
    EXPECT_EQ(loaded.picture.height(), reference.height()) << file;
  }
}

TEST(BmpSuite, RefusesEveryBadBmpOfTheSuiteWithAReason) {
  auto files = FilesIn(BmpSuiteFolder() + "/b");
  ASSERT_FALSE(files.empty()) << "the BMP suite is missing: no pictures in " << BmpSuiteFolder();
  for (const auto& file : files) {
    LoadedPicture loaded = LoadPicture(file);
    EXPECT_FALSE(loaded.ok()) << file << " was read as " << loaded.picture.width() << " x " << loaded.picture.height();
    // A refused file must not leave a partly read picture behind.
    EXPECT_TRUE(loaded.picture.empty()) << file;
  }
}

}  // namespace
}  // namespace ink
