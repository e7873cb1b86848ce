// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "document/PictureEncoders.h"
#include "document/PictureFile.h"
#include "effects/Rotate.h"
#include "cli/RotatedSave.h"
#include "support/SurfaceCompare.h"
#include "EffectTestSupport.h"

namespace ink {
namespace {

TEST(Rotate, FastOffsetsEqualThePlainComputationOnTheLargestCanvas) {
  // n = 1091 on the largest canvas (2184 pixels): every pair it uses, with
  // the vector code and with the portable code.
  const int n = 1091;
  for (bool vector : {true, false}) {
    RotationOffsetTable table(RotateAngle, n);
    std::vector<int> sx(n + 1), sy(n + 1);
    int differences = 0;
    for (int px = 0; px <= n; ++px) {
      table.offsets(px, 0, n, sx.data(), sy.data(), vector);
      for (int py = 0; py <= n; ++py)
        if (!(RotationOffset{sx[py], sy[py]} == ExactRotationOffset(px, py, RotateAngle)) && ++differences <= 5)
          ADD_FAILURE() << "px " << px << " py " << py << (vector ? " vector" : " portable");
    }
    EXPECT_EQ(differences, 0);
  }
}

// The rotation as written: every pair in order, four reads and writes each.
Surface PlainRotation(const Surface& canvas) {
  Surface out(canvas.width(), canvas.height(), Silver);
  const int cx = canvas.width() / 2, cy = canvas.height() / 2, n = std::max(cx, cy) - 1;
  auto copy = [&](int fx, int fy, int tx, int ty) {
    ColourValue c = canvas.pixel(fx, fy);
    if (c != NoColour) out.setPixel(tx, ty, c);
  };
  for (int px = 0; px <= n; ++px)
    for (int py = 0; py <= n; ++py) {
      RotationOffset o = ExactRotationOffset(px, py, RotateAngle);
      copy(cx + o.sx, cy + o.sy, cx + px, cy + py);
      copy(cx - o.sx, cy - o.sy, cx - px, cy - py);
      copy(cx + o.sy, cy - o.sx, cx + py, cy - px);
      copy(cx - o.sy, cy + o.sx, cx - py, cy + px);
    }
  return out;
}

TEST(Rotate, EqualsThePairByPairRotation) {
  // Small and large, square and not, odd and even; the large ones share the work between threads.
  for (auto [w, h] : {std::pair{41, 31}, {30, 57}, {601, 523}, {700, 700}}) {
    Surface canvas = Numbered(w, h), turned;
    ProgressLog progress;
    RotatePicture(canvas, turned, RotateAngle, progress);
    EXPECT_TRUE(SameSurface(PlainRotation(canvas), turned)) << w << "x" << h;
    const int n = std::max(w / 2, h / 2) - 1;
    ASSERT_EQ(progress.values.size(), static_cast<std::size_t>(n) + 1);
    for (int px = 0; px <= n; ++px) ASSERT_EQ(progress.values[px], 100 * px / n);
  }
}

TEST(Rotate, WorkedOffsets) {
  // The single-precision pi/2 and the rounded radius before the angle.
  EXPECT_EQ(ExactRotationOffset(0, 0, RotateAngle), (RotationOffset{0, 0}));
  EXPECT_EQ(ExactRotationOffset(10, 0, RotateAngle), (RotationOffset{9, 5}));
  EXPECT_EQ(ExactRotationOffset(0, 10, RotateAngle), (RotationOffset{-5, 9}));
  // r = round(sqrt(2)) = 1: (1, 1) turns onto the offset one pixel away.
  EXPECT_EQ(ExactRotationOffset(1, 1, RotateAngle), (RotationOffset{0, 1}));
}

TEST(Rotate, TurnsCounterClockwiseAboutTheCentreKeepingTheSize) {
  // A black dot 10 pixels right of the centre lands up and to the right.
  Surface canvas(41, 31, White), turned;
  canvas.setPixel(20 + 10, 15, Black);
  ProgressLog progress;
  RotatePicture(canvas, turned, RotateAngle, progress);
  EXPECT_EQ(turned.width(), 41);
  EXPECT_EQ(turned.height(), 31);
  // Destination offset (9, -5) reads source offset (9,-5) turned by +30 degrees: (10, 0).
  EXPECT_EQ(turned.pixel(20 + 9, 15 - 5), Black);
  EXPECT_EQ(turned.pixel(20 + 10, 15), White);
  for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {0, 30}, {40, 30}}) EXPECT_EQ(turned.pixel(x, y), Silver);
  ASSERT_FALSE(progress.values.empty());
  EXPECT_EQ(progress.values.front(), 0);
  EXPECT_EQ(progress.values.back(), 100);
}

TEST(Rotate, OuterColumnsAndRowsTheLoopNeverReachesStayLightGrey) {
  struct Case {
    int side;
    std::vector<int> untouched;
  };
  for (const Case& c : {Case{10, {0}}, Case{11, {0, 10}}, Case{2, {0}}}) {
    Surface canvas(c.side, c.side, Black), turned;
    NoProgress none;
    RotatePicture(canvas, turned, RotateAngle, none);
    for (int edge : c.untouched)
      for (int i = 0; i < c.side; ++i) {
        EXPECT_EQ(turned.pixel(edge, i), Silver) << "side " << c.side << " column " << edge << " row " << i;
        EXPECT_EQ(turned.pixel(i, edge), Silver) << "side " << c.side << " row " << edge << " column " << i;
      }
    // The centre and the row and column just inside the untouched ones are written.
    int centre = c.side / 2, inner = c.untouched.size() == 2 ? c.side - 2 : c.side - 1;
    EXPECT_EQ(turned.pixel(centre, centre), Black) << c.side;
    EXPECT_EQ(turned.pixel(centre, 1), Black) << c.side;
    EXPECT_EQ(turned.pixel(inner, centre), Black) << c.side;
  }
}

TEST(Rotate, TinyCanvasesNeedNoDivision) {
  for (int side : {1, 2, 3}) {
    Surface canvas(side, 1, Black), turned;
    ProgressLog progress;
    RotatePicture(canvas, turned, RotateAngle, progress);
    EXPECT_EQ(turned.width(), side);
    for (double p : progress.values) EXPECT_EQ(p, 100);
  }
}

// The turned picture assembled from TurnedRows, bands of rowsPerBand rows
// out from the centre, as the file writer asks for them.
Surface AssembledFromBands(const Surface& canvas, int rowsPerBand) {
  const int w = canvas.width(), h = canvas.height();
  Surface out(w, h, Black);
  TurnedRows turned(canvas, RotateAngle);
  RotationOffsetTable table(RotateAngle, std::max(turned.reach(), 0));
  const int cy = turned.centreRow();
  std::copy(turned.middleRow().begin(), turned.middleRow().end(), out.row(cy));
  std::vector<StoredPixel> below(static_cast<std::size_t>(w) * rowsPerBand), above(below.size());
  for (int a = 1; a <= std::max(cy, h - 1 - cy); a += rowsPerBand) {
    const int b = std::min(a + rowsPerBand - 1, std::max(cy, h - 1 - cy));
    turned.rowsAround(table, a, b, below.data(), above.data());
    for (int i = 0; i <= b - a; ++i) {
      if (cy + a + i < h) std::copy_n(below.data() + i * w, w, out.row(cy + a + i));
      if (cy - b + i >= 0) std::copy_n(above.data() + i * w, w, out.row(cy - b + i));
    }
  }
  return out;
}

TEST(Rotate, RowsTurnedBandByBandEqualTheWholeTurn) {
  // Odd and even sides, wider and taller than square, pictures too small to
  // turn at all, and bands from a single row to more rows than the picture has.
  const std::pair<int, int> sizes[] = {{1, 1},   {2, 3},   {3, 1},    {5, 4},    {37, 23}, {23, 37},
                                       {64, 64}, {65, 65}, {301, 17}, {17, 301}, {130, 97}};
  for (auto [w, h] : sizes) {
    Surface canvas = Numbered(w, h), turned;
    NoProgress none;
    RotatePicture(canvas, turned, RotateAngle, none);
    for (int rows : {1, 3, 32, 33, 1000})
      EXPECT_TRUE(SameSurface(turned, AssembledFromBands(canvas, rows))) << w << "x" << h << " in bands of " << rows;
  }
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Into a JPEG or PNG file, which takes its rows from the top, the bands go
// from the farthest in: the file holds the very bytes the whole turned
// picture saved at once gives, for odd and even sizes and any band size.
TEST(Rotate, TurnedPictureWrittenInOrderIsTheFileOfTheWholeTurn) {
  QTemporaryDir dir;
  for (auto [w, h, rows] : {std::tuple{701, 523, 32}, {523, 702, 7}, {9, 4, 2}, {1, 1, 32}, {6, 1, 1}}) {
    Surface canvas = Numbered(w, h), turned;
    NoProgress none;
    RotatePicture(canvas, turned, RotateAngle, none);
    for (const char* name : {"turned.png", "turned.jpg"}) {
      const std::string path = dir.filePath(name).toStdString(), whole = dir.filePath("whole").toStdString() + name;
      ASSERT_EQ(SavePicture(turned, whole), "");
      ProgressLog progress;
      ASSERT_EQ(SaveRotated(canvas, RotateAngle, path, progress, rows), "");
      EXPECT_EQ(FileBytes(path), FileBytes(whole)) << name << " " << w << "x" << h << " in bands of " << rows;
      ASSERT_FALSE(progress.values.empty());
      EXPECT_EQ(progress.values.back(), 100);
    }
  }
}

TEST(Rotate, TurnedPictureWrittenToAFileEqualsTheWholeTurn) {
  // Large enough that both cores share the bands.
  QTemporaryDir dir;
  for (auto [w, h, rows] : {std::tuple{701, 523, 32}, {523, 702, 7}, {9, 4, 2}}) {
    Surface canvas = Numbered(w, h), turned;
    NoProgress none;
    RotatePicture(canvas, turned, RotateAngle, none);
    const std::string path = dir.filePath("turned.bmp").toStdString();
    ProgressLog progress;
    ASSERT_EQ(SaveRotated(canvas, RotateAngle, path, progress, rows), "");
    LoadedPicture written = LoadPicture(path);
    ASSERT_TRUE(written.ok()) << written.error;
    EXPECT_TRUE(SameSurface(turned, written.picture)) << w << "x" << h;
    ASSERT_FALSE(progress.values.empty());
    EXPECT_EQ(progress.values.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
  }
}

}  // namespace
}  // namespace ink
