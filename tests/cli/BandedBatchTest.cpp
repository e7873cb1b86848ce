// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "document/PictureEncoders.h"
#include "../document/FileTestSupport.h"
#include "document/PictureFile.h"
#include "document/PictureRows.h"
#include "cli/BandedBatch.h"
#include "document/ReadOnlyFile.h"
#include "filters/FilterTestSupport.h"
#include "effects/Operations.h"
#include "filters/RowBands.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

using Steps = std::vector<std::pair<std::string_view, std::string>>;

constexpr ColourValue Left = 0x336699, Right = 0xFFEEDD;

// The steps run one after another through their menu commands on the whole picture.
Surface ThroughTheMenus(const Surface& picture, const Steps& steps) {
  FakePlatform platform;
  Editor editor(platform);
  editor.canvas.setPicture(picture);
  editor.colours.left = Left;
  editor.colours.right = Right;
  for (const auto& [name, value] : steps) {
    const Operation* op = FindBatchOperation(name);
    if (op->value) platform.answerInput(value);
    editor.run(op->command);
  }
  return editor.canvas.image();
}

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct BandedBatch : ::testing::Test {
  QTemporaryDir dir;
  std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
};

// Chains of band work: edges, neighbourhoods of several steps, flips.
const std::vector<Steps>& BandChains() {
  static const std::vector<Steps> chains = {
      {{"invert", ""}},
      {{"blur-more", ""}},
      {{"blur", ""}, {"sharpen", ""}},
      {{"emboss", ""}, {"blur-more", ""}, {"replace-individual-colour", ""}},
      {{"sharpen-more", ""}, {"aqua", ""}, {"flip-horizontal", ""}},
      {{"flip-vertical", ""}, {"grey-scale", ""}, {"flip-horizontal", ""}, {"black-and-white", ""}},
      {{"brightness", "150"}, {"flip-vertical", ""}},
      {{"desaturate", ""}, {"blur", ""}},
  };
  return chains;
}

struct Size {
  int width, height;
};
constexpr Size BandSizes[] = {{37, 23}, {6, 4}, {3, 1}};

// A noise picture with a few pixels of the colour "Replace Individual
// Colour" looks for, on the edges too.
Surface BandTestPicture(Size size) {
  Surface picture = NoisePicture(size.width, size.height, 11);
  for (int y = 0; y < size.height; y += 3) picture.setPixel(y % size.width, y, Left);
  return picture;
}

// Every band size, down to a row a band, gives the menu commands' pixels:
// edges, the rows beside a cut and the mirrored order included.
TEST_F(BandedBatch, AnyBandSizeGivesThePixelsOfTheMenuCommands) {
  for (Size size : BandSizes) {
    const Surface picture = BandTestPicture(size);
    const std::string input = path("in.bmp"), output = path("out.bmp");
    ASSERT_EQ(SaveBitmap24(picture, input), "");
    for (const Steps& steps : BandChains()) {
      auto plan = PlanBands(steps, Left, Right);
      ASSERT_TRUE(plan) << steps.front().first;
      const Surface expected = ThroughTheMenus(picture, steps);
      for (int rowsPerBand : {1, 2, 3, 7, 100}) {
        auto file = OpenPictureRows(input);
        ASSERT_TRUE(file);
        NoProgress quiet;
        ASSERT_EQ(RunBands(*file, *plan, output, quiet, rowsPerBand), "");
        LoadedPicture written = LoadPicture(output);
        ASSERT_TRUE(written.ok()) << written.error;
        EXPECT_TRUE(SameSurface(expected, written.picture))
            << steps.front().first << " and " << steps.size() - 1 << " more, " << size.width << " x " << size.height
            << ", " << rowsPerBand << " rows a band";
      }
    }
  }
}

// A picture in memory reworked in its own pixels, a band at a time in runs
// of bands, gives the menu commands' pixels: for every band size and number
// of runs, down to runs of one row, thinner than what the steps reach.
TEST_F(BandedBatch, APictureInMemoryWorkedInItsOwnPixelsGivesThePixelsOfTheMenuCommands) {
  for (Size size : BandSizes) {
    const Surface picture = BandTestPicture(size);
    for (const Steps& steps : BandChains()) {
      auto plan = PlanBands(steps, Left, Right);
      ASSERT_TRUE(plan);
      const Surface expected = ThroughTheMenus(picture, steps);
      for (int rowsPerBand : {1, 2, 7, 0})
        for (int runs : {1, 2, 5, 23, 0}) {
          Surface worked = picture.flattened();
          const StoredPixel* pixels = worked.data();
          NoProgress quiet;
          RunBandsInPlace(worked, *plan, quiet, rowsPerBand, runs);
          const std::string where = std::string(steps.front().first) + " and " + std::to_string(steps.size() - 1) +
                                    " more, " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                                    ", " + std::to_string(rowsPerBand) + " rows a band, " + std::to_string(runs) +
                                    " runs";
          EXPECT_TRUE(SameSurface(expected, worked)) << where;
          EXPECT_EQ(std::as_const(worked).data(), pixels) << where << ": not in the picture's own pixels";
        }
    }
  }
}

// Rows too wide to hold a few of (a BMP of 268435456 x 1 pixels is a GiB a
// row) are worked a part at a time: any part width, down to a column a
// part, gives the menu commands' pixels, flips and edges included.
TEST_F(BandedBatch, RowsWorkedAPartAtATimeGiveThePixelsOfTheMenuCommands) {
  const std::vector<Steps> chains = {
      {{"blur-more", ""}},
      {{"emboss", ""}, {"flip-horizontal", ""}, {"blur", ""}, {"replace-individual-colour", ""}},
      {{"flip-horizontal", ""}, {"sharpen", ""}, {"flip-horizontal", ""}, {"sharpen-more", ""}},
      {{"flip-vertical", ""}, {"invert", ""}, {"flip-horizontal", ""}},
  };
  for (auto [width, height] : {std::pair{37, 23}, std::pair{41, 1}, std::pair{9, 6}}) {
    Surface picture = NoisePicture(width, height, 5);
    for (int x = 0; x < width; x += 4) picture.setPixel(x, x % height, Left);
    const std::string input = path("in.bmp"), output = path("out.bmp");
    ASSERT_EQ(SaveBitmap24(picture, input), "");
    for (const Steps& steps : chains) {
      const Surface expected = ThroughTheMenus(picture, steps);
      for (int partColumns : {1, 2, 5, 8}) {
        auto file = OpenPictureRows(input);
        ASSERT_TRUE(file && file->readsParts());
        NoProgress quiet;
        ASSERT_EQ(RunBands(*file, *PlanBands(steps, Left, Right), output, quiet, 3, partColumns), "");
        LoadedPicture written = LoadPicture(output);
        ASSERT_TRUE(written.ok()) << written.error;
        EXPECT_TRUE(SameSurface(expected, written.picture))
            << steps.front().first << " and " << steps.size() - 1 << " more, " << width << " x " << height << ", "
            << partColumns << " columns a part";
      }
    }
  }
}

TEST_F(BandedBatch, OperationsThatNeedTheWholePictureAreLeftToTheCanvas) {
  EXPECT_FALSE(PlanBands({{"diffuse", ""}}, Left, Right));
  EXPECT_FALSE(PlanBands({{"invert", ""}, {"rotate", ""}}, Left, Right));
  // A vertical flip takes rows away from their neighbours.
  EXPECT_FALSE(PlanBands({{"blur", ""}, {"flip-vertical", ""}}, Left, Right));
  auto flips = PlanBands({{"flip-vertical", ""}, {"invert", ""}, {"flip-vertical", ""}}, Left, Right);
  ASSERT_TRUE(flips);
  EXPECT_FALSE(flips->mirrorRows);
  EXPECT_EQ(PlanBands({{"blur-more", ""}, {"emboss", ""}}, Left, Right)->reach, 3);
}

// A file cut short after it was checked is reported, not read past its end.
TEST_F(BandedBatch, AFileCutShortAfterTheCheckIsReportedAndNothingIsWritten) {
  const std::string input = path("in.bmp"), output = path("out.bmp");
  ASSERT_EQ(SaveBitmap24(NoisePicture(40, 30), input), "");
  auto file = OpenPictureRows(input);
  auto rows = OpenPictureRows(input);
  ASSERT_TRUE(file && rows);
  std::filesystem::resize_file(input, 54 + 10 * 120);

  std::vector<StoredPixel> pixels(40 * 30);
  EXPECT_FALSE(file->readNext(30, pixels.data()));
  EXPECT_EQ(file->error(), CutShortWhileRead);
  NoProgress quiet;
  EXPECT_NE(RunBands(*rows, *PlanBands({{"invert", ""}}, Left, Right), output, quiet, 4), "");
  EXPECT_FALSE(std::filesystem::exists(output));
}

// JPEG files read a band at a time give the pixels of the picture the
// program opens: colour, grey and progressive files, whole and in bands.
TEST_F(BandedBatch, JpegFilesGiveThePixelsThePictureOpensWith) {
  QImage colour(53, 41, QImage::Format_RGB32);
  for (int y = 0; y < colour.height(); ++y)
    for (int x = 0; x < colour.width(); ++x) colour.setPixel(x, y, qRgb(x * 5, y * 6, (x * y) % 256));
  struct Case {
    QImage image;
    bool progressive;
  };
  const std::vector<Case> cases = {
      {colour, false}, {colour, true}, {colour.convertToFormat(QImage::Format_Grayscale8), false}};
  const std::string input = path("in.jpg"), output = path("out.bmp");
  for (const Case& c : cases) {
    QImageWriter writer(QString::fromStdString(input), "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(c.progressive);
    ASSERT_TRUE(writer.write(c.image));
    LoadedPicture opened = LoadPicture(input);
    ASSERT_TRUE(opened.ok()) << opened.error;
    for (const Steps& steps : {Steps{{"brightness", "100"}}, Steps{{"blur-more", ""}, {"flip-horizontal", ""}},
                               Steps{{"flip-vertical", ""}}}) {
      const Surface expected = ThroughTheMenus(opened.picture, steps);
      for (int rowsPerBand : {1, 4, 100}) {
        auto file = OpenPictureRows(input);
        ASSERT_TRUE(file);
        NoProgress quiet;
        ASSERT_EQ(RunBands(*file, *PlanBands(steps, Left, Right), output, quiet, rowsPerBand), "");
        LoadedPicture written = LoadPicture(output);
        ASSERT_TRUE(written.ok()) << written.error;
        EXPECT_TRUE(SameSurface(expected, written.picture))
            << c.image.format() << (c.progressive ? " progressive " : " ") << steps.front().first << ", " << rowsPerBand
            << " rows a band";
      }
    }
  }
}

// A JPEG or PNG OUTPUT is encoded a band at a time as the rows come, bands
// finished early waiting their turn: the file holds the very bytes the whole
// picture saved at once gives, whatever the band size. A vertical flip, whose
// rows come bottom first, is left to the canvas for these formats.
TEST_F(BandedBatch, JpegAndPngOutputsAreTheFilesTheWholePictureGives) {
  const Surface picture = NoisePicture(301, 157, 3);
  const std::string input = path("in.bmp");
  ASSERT_EQ(SaveBitmap24(picture, input), "");
  const Steps steps = {{"blur", ""}, {"grey-scale", ""}};
  const Surface expected = ThroughTheMenus(picture, steps);
  for (const char* name : {"out.jpg", "out.png"}) {
    const std::string whole = path("whole"), output = path(name);
    ASSERT_EQ(SavePicture(expected, whole + name), "");
    for (int rowsPerBand : {1, 5, 64, 0}) {
      auto file = OpenPictureRows(input);
      ASSERT_TRUE(file);
      NoProgress quiet;
      ASSERT_EQ(RunBands(*file, *PlanBands(steps, Left, Right), output, quiet, rowsPerBand), "");
      EXPECT_EQ(ReadBytes(output), ReadBytes(whole + name)) << name << ", " << rowsPerBand << " rows a band";
    }
  }
  auto flip = PlanBands({{"flip-vertical", ""}}, Left, Right);
  EXPECT_TRUE(BandsCanWrite(*flip, path("out.bmp")));
  EXPECT_FALSE(BandsCanWrite(*flip, path("out.png")));
  EXPECT_FALSE(BandsCanWrite(*flip, path("out.JPG")));
}

// Files the canvas reads through Qt's decoders or whole (an interlaced PNG),
// or refuses from their header, are not read in bands; a JPEG file that
// ends too soon is refused when its rows run out.
TEST_F(BandedBatch, OtherFilesAreLeftToTheCanvas) {
  const std::string tiff = path("in.tif"), interlaced = path("in.png"), cut = path("cut.jpg");
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(tiff), "tiff"));
  ASSERT_TRUE(picture.save(QString::fromStdString(cut), "jpeg"));
  ASSERT_TRUE(WriteInterlacedPng(interlaced, Surface(8, 8, Rgb(255, 0, 0))));
  EXPECT_TRUE(LoadPicture(interlaced).ok());
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 2);  // no end marker
  EXPECT_FALSE(OpenPictureRows(tiff));
  EXPECT_FALSE(OpenPictureRows(interlaced));
  EXPECT_FALSE(OpenPictureRows(path("missing.bmp")));
  auto rows = OpenPictureRows(cut);
  ASSERT_TRUE(rows);
  std::vector<StoredPixel> pixels(64);
  EXPECT_FALSE(rows->readNext(8, pixels.data()));
  EXPECT_NE(rows->error().find("incomplete"), std::string::npos) << rows->error();
}

// Band work that shares its own rows out again runs them on its thread, and
// every row of both levels is done once.
TEST(RowBands, WorkInsideSharedWorkCoversEveryRowOnce) {
  constexpr int Outer = 64, Inner = 500;
  std::vector<std::atomic<int>> visits(Outer * Inner);
  ForRowBands(
      0, Outer - 1, 1 << 20,
      [&](int begin, int end) {
        for (int band = begin; band < end; ++band)
          ForRowBands(
              0, Inner - 1, 4096,
              [&](int innerBegin, int innerEnd) {
                for (int row = innerBegin; row < innerEnd; ++row) visits[band * Inner + row]++;
              },
              [](int) {});
      },
      [](int) {});
  for (const auto& count : visits) ASSERT_EQ(count.load(), 1);
}

// The first shared work of a process is shared too: the helpers start with
// the pool and may get to run only once that work has been handed out.
TEST(RowBands, TheFirstSharedWorkOfAProcessHasHelp) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, whose pool is not started yet
  EXPECT_EXIT(
      {
        setenv("INKPANEL_PIXEL_THREADS", "2", 1);
        std::mutex mutex;
        std::set<std::thread::id> threads;
        ForRowBands(
            0, 63, 1 << 20,
            [&](int, int) {
              std::this_thread::sleep_for(std::chrono::milliseconds(2));
              std::lock_guard<std::mutex> lock(mutex);
              threads.insert(std::this_thread::get_id());
            },
            [](int) {});
        std::exit(threads.size() == 2 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ink
