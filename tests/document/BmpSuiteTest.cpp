#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "document/PictureFile.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

std::string Bmpsuite() {
  const char* shared = std::getenv("INKPANEL_SHARED_DIR");
  return std::string(shared ? shared : "/work/shared") + "/bmpsuite";
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code error;
  for (auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".bmp") out.push_back(entry.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(PictureFile, ReadsEveryGoodBmpOfTheSuite) {
  auto files = FilesIn(Bmpsuite() + "/g");
  if (files.empty()) GTEST_SKIP() << "no bmpsuite at " << Bmpsuite();
  for (const auto& file : files) {
    std::string why;
    auto picture = LoadPicture(file, why);
    EXPECT_TRUE(picture.has_value()) << file << ": " << why;
    if (picture) {
      QImage reference(QString::fromStdString(file));
      EXPECT_EQ(picture->width(), reference.width()) << file;
      EXPECT_EQ(picture->height(), reference.height()) << file;
    }
  }
}

TEST(PictureFile, RefusesEveryBadBmpOfTheSuiteWithAReason) {
  auto files = FilesIn(Bmpsuite() + "/b");
  if (files.empty()) GTEST_SKIP() << "no bmpsuite at " << Bmpsuite();
  for (const auto& file : files) {
    std::string why;
    auto picture = LoadPicture(file, why);
    if (picture) {
      ADD_FAILURE() << file << " was read as " << picture->width() << " x " << picture->height();
    } else {
      EXPECT_FALSE(why.empty()) << file;
    }
  }
}

TEST(PictureFile, QuestionableBmpsAreReadOrRefusedWithAReason) {
  auto files = FilesIn(Bmpsuite() + "/q");
  if (files.empty()) GTEST_SKIP() << "no bmpsuite at " << Bmpsuite();
  for (const auto& file : files) {
    std::string why;
    auto picture = LoadPicture(file, why);
    EXPECT_TRUE(picture.has_value() != !why.empty()) << file;
    if (picture) {
      EXPECT_FALSE(picture->empty()) << file;
    }
  }
}

}  // namespace
}  // namespace ink
