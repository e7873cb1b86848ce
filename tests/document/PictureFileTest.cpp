// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/BmpRows.h"
#include "document/PictureFile.h"
#include "document/PictureRows.h"
#include "support/SurfaceCompare.h"
#include "support/TestData.h"

namespace ink {
namespace {

// Every width up to a few steps of the wide loops and their leftovers.
TEST(BmpRows, EachPixelTakesItsOwnBlueGreenRedBytesBothWays) {
  // A constant seed gives the same bytes on every run, so a failure can be repeated. The top byte
  // of each step is used because the low bits of such a generator repeat after a few steps.
  std::uint32_t seed = 7;
  for (int width = 1; width <= 37; ++width) {
    std::vector<std::uint8_t> bytes(3 * width);
    for (auto& b : bytes) b = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    std::vector<StoredPixel> pixels(width);
    UnpackBmpRow(bytes.data(), pixels.data(), width);
    // The file keeps blue first: pixel 1 takes its blue from byte 3, green from byte 4 and red
    // from byte 5.
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(FromStored(pixels[x]), Rgb(bytes[3 * x + 2], bytes[3 * x + 1], bytes[3 * x])) << width << " " << x;
    // The 16 extra bytes are a guard. At width 5 the row fills bytes 0 to 14, and bytes 15 to 30
    // must still be 0xAB after packing.
    std::vector<std::uint8_t> back(3 * width + 16, 0xAB);
    PackBmpRow(pixels.data(), back.data(), width);
    ASSERT_TRUE(std::equal(bytes.begin(), bytes.end(), back.begin())) << width;
    // Rows are packed side by side on several cores: none may touch the next.
    ASSERT_TRUE(std::all_of(back.begin() + 3 * width, back.end(), [](std::uint8_t b) { return b == 0xAB; })) << width;
  }
}

// Red grows with x, green with y and blue falls with x, so swapped colours, a mirrored row or a
// flipped picture all change some pixel.
Surface Sample() {
  Surface s(5, 3);  // odd width: each row is padded to 16 bytes
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) s.setPixel(x, y, Rgb(x * 50, y * 100, 255 - x * 10));
  return s;
}

TEST(PictureFile, A24BitBitmapReadsBackExactly) {
  QTemporaryDir dir;
  std::string path = dir.filePath("out.bmp").toStdString();
  ASSERT_EQ(SaveBitmap24(Sample(), path), "");
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  // 54 bytes of headers, then three rows of 5 * 3 = 15 bytes, each padded to 16: 102 in all.
  EXPECT_EQ(bytes.size(), 54 + 16 * 3);
  EXPECT_EQ(bytes[28], 24);  // bits a pixel
  LoadedPicture back = LoadPicture(path);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_TRUE(SameSurface(Sample(), back.picture));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.bmp"});  // no temporary left
}

// Rows are read a piece at a time: rows wider than a piece come in parts,
// and any band of rows can be read on its own.
TEST(PictureFile, WideAndNarrowPicturesReadBackWholeAndInBands) {
  QTemporaryDir dir;
  std::string path = dir.filePath("out.bmp").toStdString();
  // One picture has very long rows, 90003 bytes before padding, the other has 40000 rows of 21
  // bytes, so pieces are cut within rows and between them.
  for (auto [width, height] : {std::pair{30001, 3}, std::pair{7, 40000}}) {
    Surface picture(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; x += 97)
        picture.setPixel(x, y, static_cast<ColourValue>(x * 131 + y * 7919) & 0xFFFFFF);
    ASSERT_EQ(SaveBitmap24(picture, path), "");
    LoadedPicture back = LoadPicture(path);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_TRUE(SameSurface(picture, back.picture)) << width;
    auto file = OpenPictureRows(path);
    ASSERT_TRUE(file);
    // With 3 rows the band is row 1 alone; with 40000 it is rows 13333 to 39998. The last row
    // stays unread in both.
    const int top = height / 3, bottom = height - 1;
    // The buffer serves both reads, so it is sized for the longer: 13333 rows are skipped and
    // 26666 compared in the tall picture.
    std::vector<StoredPixel> band(static_cast<std::size_t>(width) * std::max(top, bottom - top));
    ASSERT_TRUE(file->readNext(top, band.data()));  // the rows above the band
    // Each read goes on where the one before stopped, so this one starts at row top and overwrites
    // the skipped rows in the buffer.
    ASSERT_TRUE(file->readNext(bottom - top, band.data()));
    for (int y = top; y < bottom; ++y)
      ASSERT_TRUE(std::equal(band.begin() + static_cast<std::ptrdiff_t>(y - top) * width,
                             band.begin() + static_cast<std::ptrdiff_t>(y - top + 1) * width, picture.row(y)))
          << width << " row " << y;
  }
}

TEST(PictureFile, AFailedSaveLeavesTheFolderAsItWas) {
  QTemporaryDir dir;
  EXPECT_NE(SaveBitmap24(Sample(), dir.filePath("missing/out.bmp").toStdString()), "");
  EXPECT_NE(SaveBitmap24(Sample(), dir.path().toStdString()), "");  // a folder
  EXPECT_NE(SaveBitmap24(Surface(), dir.filePath("empty.bmp").toStdString()), "");
  // Hidden files are listed too, so a temporary file with a leading dot would also be noticed.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(PictureFile, UnreadableFilesSayWhy) {
  QTemporaryDir dir;
  QFile text(dir.filePath("notes.bmp"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture at all");
  text.close();
  // Three different failures: no such file, a folder, and a file whose contents are not a picture.
  // Each must also leave the result's picture empty.
  for (const std::string& path :
       {dir.filePath("missing.bmp").toStdString(), dir.path().toStdString(), text.fileName().toStdString()}) {
    LoadedPicture result = LoadPicture(path);
    EXPECT_FALSE(result.ok()) << path;
    EXPECT_TRUE(result.picture.empty());
  }
}

// The checksum PNG uses, worked out one bit at a time from the low end. It starts with all bits
// set and is inverted at the end, as PNG asks.
std::uint32_t Crc32(const char* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    // Going through unsigned char keeps a byte such as 0x89 from being widened as a negative
    // number and flipping the upper bits too.
    crc ^= static_cast<unsigned char>(data[i]);
    // The subtraction makes a mask: a low bit of 1 gives 0xFFFFFFFF and applies the polynomial, a
    // low bit of 0 gives 0 and leaves a plain shift.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Highest byte first, the order PNG stores numbers in: 100000 becomes 00 01 86 A0. The array must
// already reach at + 3.
void PutBigEndian(QByteArray& bytes, int at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

TEST(PictureFile, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
  QTemporaryDir dir;
  // A real PNG whose header then claims 100000 x 100000 pixels (40 GB to decode).
  QImage small(4, 4, QImage::Format_RGB32);
  small.fill(Qt::red);
  QString png = dir.filePath("huge.png");
  ASSERT_TRUE(small.save(png));
  QFile file(png);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  PutBigEndian(bytes, 16, 100000);  // IHDR width, height, then its checksum over type and data
  PutBigEndian(bytes, 20, 100000);
  // The 17 bytes are the 4 of the chunk's type at byte 12 and its 13 of data. This has to follow
  // both size changes, since the checksum covers them; with a wrong one the file could be refused
  // as damaged before its size counts.
  PutBigEndian(bytes, 29, Crc32(bytes.constData() + 12, 17));
  // Reading left the position at the end, so writing now would append a second copy.
  file.seek(0);
  file.write(bytes);
  file.close();
  EXPECT_EQ(LoadPicture(png.toStdString()).error, "the picture is too large (100000 x 100000 pixels)");

  // A bitmap header claiming 65536 x 65536.
  std::string bmp = dir.filePath("huge.bmp").toStdString();
  ASSERT_EQ(SaveBitmap24(Sample(), bmp), "");
  QFile bitmap(QString::fromStdString(bmp));
  ASSERT_TRUE(bitmap.open(QIODevice::ReadWrite));
  bitmap.seek(18);
  // Little-endian 65536. The two sides multiply to 2 to the power 32, which wraps to 0 in 32 bits,
  // so a size check done in that width would see no pixels at all.
  const char side[4] = {0, 0, 1, 0};
  bitmap.write(side, 4);
  // The position has moved on to byte 22, so this second write sets the height.
  bitmap.write(side, 4);
  bitmap.close();
  EXPECT_FALSE(LoadPicture(bmp).ok());
}

TEST(PictureFile, OtherFormatsAndTransparencyAreRead) {
  QTemporaryDir dir;
  QImage image(2, 1, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 0, 255));
  image.setPixel(1, 0, qRgba(0, 0, 0, 0));
  std::string path = dir.filePath("picture.png").toStdString();
  ASSERT_TRUE(image.save(QString::fromStdString(path)));
  LoadedPicture result = LoadPicture(path);
  ASSERT_TRUE(result.ok()) << result.error;
  // A colour value keeps red in its lowest byte, so pure red is 0x0000FF.
  EXPECT_EQ(result.picture.pixel(0, 0), 0x0000FF);
  // The pixel is black with alpha 0: it must come out as the white behind it and not as the colour
  // stored in it.
  EXPECT_EQ(result.picture.pixel(1, 0), White);
}

// JPEG and opaque PNG pictures are decoded into the picture's own memory:
// the pixels are Qt's, colour and grey, at an odd size.
TEST(PictureFile, DecodedPicturesHaveQtsPixels) {
  QTemporaryDir dir;
  QImage colour(37, 23, QImage::Format_RGB32);
  // x * 7 reaches 252 and y * 11 reaches 242, so both fit a byte; x * y reaches 792 and needs the
  // remainder.
  for (int y = 0; y < colour.height(); ++y)
    for (int x = 0; x < colour.width(); ++x) colour.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
  const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
  struct Case {
    const QImage& image;
    const char* name;
  };
  for (Case c : {Case{colour, "colour.jpg"}, Case{colour, "colour.png"}, Case{grey, "grey.jpg"}}) {
    const QString path = dir.filePath(c.name);
    ASSERT_TRUE(c.image.save(path, nullptr, 95)) << c.name;
    // The expected pixels are read back from the saved file and not taken from the source image.
    // JPEG changes them on saving, but two decodings of the same bytes can be compared exactly.
    const QImage expected = QImage(path).convertToFormat(QImage::Format_RGB32);
    LoadedPicture loaded = LoadPicture(path.toStdString());
    ASSERT_TRUE(loaded.ok()) << c.name << ": " << loaded.error;
    ASSERT_EQ(loaded.picture.width(), expected.width());
    ASSERT_EQ(loaded.picture.height(), expected.height());
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x) {
        const QRgb p = expected.pixel(x, y);
        ASSERT_EQ(loaded.picture.pixel(x, y), Rgb(qRed(p), qGreen(p), qBlue(p))) << c.name << " " << x << "," << y;
      }
  }
}

TEST(PictureFile, EveryFileOfTheBmpSuiteIsReadOrRefusedWithoutHarm) {
  std::string suite = BmpSuiteFolder();
  ASSERT_TRUE(!suite.empty() && std::filesystem::exists(suite)) << "the BMP suite is missing at \"" << suite << "\"";
  int read = 0, refused = 0;
  for (auto& entry : std::filesystem::recursive_directory_iterator(suite)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".bmp") continue;
    LoadedPicture result = LoadPicture(entry.path().string());
    if (result.ok()) {
      EXPECT_FALSE(result.picture.empty()) << entry.path();
      ++read;
    } else {
      EXPECT_FALSE(result.error.empty());
      ++refused;
    }
    // Files in the folder g whose names start with rgb24 must be read; for the rest either outcome
    // will do, as long as a refusal gives a reason.
    if (entry.path().parent_path().filename() == "g" && entry.path().filename().string().find("rgb24") == 0) {
      EXPECT_TRUE(result.ok()) << entry.path() << ": " << result.error;
    }
  }
  // Both counts must be above zero, or a loader that accepted or refused everything would pass.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

// Plain 24-bit files take a quicker road than the general decoder: every such
// file of the suite (bottom-up, top-down, odd widths, padding) gives the same
// pixels both ways.
TEST(PictureFile, Plain24BitFilesGiveTheGeneralDecodersPixels) {
  std::string suite = BmpSuiteFolder();
  ASSERT_TRUE(!suite.empty() && std::filesystem::exists(suite)) << "the BMP suite is missing at \"" << suite << "\"";
  QTemporaryDir dir;
  std::string written = dir.filePath("sample.bmp").toStdString();
  ASSERT_EQ(SaveBitmap24(Sample(), written), "");
  // Our own saved file goes in first, so the comparison also covers what SaveBitmap24 writes.
  std::vector<std::string> paths = {written};
  for (auto& entry : std::filesystem::recursive_directory_iterator(suite))
    if (entry.is_regular_file() && entry.path().extension() == ".bmp") paths.push_back(entry.path().string());
  int compared = 0;
  for (const std::string& path : paths) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray head = file.read(34);
    // Picks files with a 40-byte info header, 24 bits a pixel and no compression, going by the low
    // byte of each field. The compression field ends at byte 33, which is why 34 bytes are read.
    if (head.size() < 34 || head[14] != 40 || head[28] != 24 || head[30] != 0) continue;
    LoadedPicture ours = LoadPicture(path);
    // A refused file has no pixels to compare and is passed over without being counted.
    if (!ours.ok()) continue;
    QImage general = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(general.isNull()) << path;
    ASSERT_EQ(ours.picture.width(), general.width()) << path;
    ASSERT_EQ(ours.picture.height(), general.height()) << path;
    for (int y = 0; y < general.height(); ++y)
      for (int x = 0; x < general.width(); ++x) {
        QRgb c = general.pixel(x, y);
        ASSERT_EQ(ours.picture.pixel(x, y), Rgb(qRed(c), qGreen(c), qBlue(c))) << path << " at " << x << "," << y;
      }
    ++compared;
  }
  // Guards against a loop that skipped nearly everything: besides our own sample at least two
  // suite files must have been compared.
  EXPECT_GE(compared, 3);
}

}  // namespace
}  // namespace ink
