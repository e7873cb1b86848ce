// SPDX-License-Identifier: GPL-3.0-or-later
// Tiny files that declare enormous pictures: each is refused from its header
// at once, within a small memory ceiling, by the window's Open and by the
// batch tool; a picture the tool takes is read within its own size. Every
// file is made here. Memory and processor time are measured in a process of its
// own (the batch tool's, or a fresh copy of this test for the window), with
// generous margins: under 50 MB more than a run on a small picture, and
// under a second.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tiffio.h>
#include <jpeglib.h>
#include <webp/encode.h>
#include <zlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFileInfo>
#include <algorithm>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "../document/FileTestSupport.h"
#include "core/Editor.h"
#include "editor/Startup.h"
#include "document/PictureFile.h"
#include "document/OpenSaveCommands.h"
#include "document/PictureDecoder.h"
#include "document/ReadOnlyFile.h"
#include "surface/QtImage.h"
#include "cli/BatchTool.h"
#include "support/FakePlatform.h"
#include "support/PictureBytes.h"

extern char** environ;

namespace ink {
namespace {

constexpr long MemoryCeilingKiB = 50 * 1024;
constexpr double TimeCeilingSeconds = 1.0;

std::string BigEndian(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
std::string LittleEndian(std::uint32_t v, int bytes = 4) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i));
  return out;
}

std::string PngChunk(const std::string& type, const std::string& data) {
  const std::string body = type + data;
  const auto crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size()));
  return BigEndian(static_cast<std::uint32_t>(data.size())) + body + BigEndian(crc);
}

// A PNG file of width x height whose pixel data inflates to zeros: 16 MB of
// them here, the start of what the header promises.
std::string PngOfZeros(int width, int height) {
  const std::string zeros(16 << 20, '\0');
  std::string packed(compressBound(zeros.size()), '\0');
  uLongf size = packed.size();
  compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(zeros.data()), zeros.size(),
            9);
  packed.resize(size);
  return std::string("\x89PNG\r\n\x1a\n", 8) +
         PngChunk("IHDR", BigEndian(width) + BigEndian(height) + std::string("\x08\x02\x00\x00\x00", 5)) +
         PngChunk("IDAT", packed) + PngChunk("IEND", "");
}

// A run-length BMP of width x height: a kilobyte of "end of row" codes.
std::string RleBmp(int width, int height) {
  std::string pixels;
  for (int i = 0; i < 500; ++i) pixels += std::string("\0\0", 2);
  pixels += std::string("\0\1", 2);
  std::string palette;
  for (int i = 0; i < 256; ++i) palette += LittleEndian(i * 0x010101u);
  return "BM" + LittleEndian(54 + 1024 + pixels.size()) + LittleEndian(0) + LittleEndian(54 + 1024) + LittleEndian(40) +
         LittleEndian(width) + LittleEndian(height) + LittleEndian(1, 2) + LittleEndian(8, 2) + LittleEndian(1) +
         LittleEndian(pixels.size()) + LittleEndian(2835) + LittleEndian(2835) + LittleEndian(256) + LittleEndian(0) +
         palette + pixels;
}

// A GIF file whose screen is width x height, with a picture of one pixel.
std::string GifScreen(int width, int height) {
  return "GIF89a" + LittleEndian(width, 2) + LittleEndian(height, 2) + std::string("\x80\x00\x00", 3) +
         std::string("\x00\x00\x00\xFF\xFF\xFF", 6) + "," + LittleEndian(0) + LittleEndian(1, 2) + LittleEndian(1, 2) +
         std::string("\x00\x02\x02\x44\x01\x00;", 8);
}

// A JPEG file whose frame header claims width x height.
std::string Raised(std::string bytes, int width, int height) {
  for (std::size_t i = 0; i + 9 < bytes.size(); ++i)
    if (bytes[i] == '\xFF' && (bytes[i + 1] == '\xC0' || bytes[i + 1] == '\xC2')) {
      bytes.replace(i + 5, 4, BigEndian((height << 16) | width).substr(0, 4));
      break;
    }
  return bytes;
}

// A real small JPEG file whose frame header claims width x height.
std::string RaisedJpeg(int width, int height, bool progressive) {
  return Raised(QtBytes(SixteenColours(64, 48), "jpeg", progressive), width, height);
}

// An icon file whose one entry, which says 256 x 256, is a PNG of width x height.
std::string IconHoldingPng(int width, int height) {
  const std::string png = PngOfZeros(width, height);
  return LittleEndian(0, 2) + LittleEndian(1, 2) + LittleEndian(1, 2) + std::string("\0\0\0\0", 4) +
         LittleEndian(1, 2) + LittleEndian(32, 2) + LittleEndian(png.size()) + LittleEndian(22) + png;
}

// An MNG file of one width x height frame holding a 1 x 1 PNG.
std::string MngFrame(int width, int height) {
  const std::string mhdr =
      BigEndian(width) + BigEndian(height) + BigEndian(1) + BigEndian(1) + BigEndian(1) + BigEndian(1) + BigEndian(1);
  const std::string one = PngOfZeros(1, 1);
  return std::string("\x8aMNG\r\n\x1a\n", 8) + PngChunk("MHDR", mhdr) + one.substr(8, one.size() - 8 - 12) +
         PngChunk("MEND", "");
}

// --- MNG and JNG files, read by the MNG library itself

// An MNG file of a width x height frame that shows a small picture in a
// loop of two thousand million turns, without delay: its first frame never ends.
std::string MngLoopingForEver(int width, int height) {
  const std::string mhdr =
      BigEndian(width) + BigEndian(height) + BigEndian(1) + BigEndian(0) + BigEndian(0) + BigEndian(0) + BigEndian(0);
  // Framing mode 1, no name, every frame's delay changed to 0.
  const std::string noDelay = PngChunk("FRAM", std::string("\x01\x00\x02\x00\x00\x00", 6) + BigEndian(0));
  const std::string png = QtBytes(SixteenColours(16, 16), "png");
  return std::string("\x8aMNG\r\n\x1a\n", 8) + PngChunk("MHDR", mhdr) + noDelay +
         PngChunk("LOOP", std::string(1, '\0') + BigEndian(0x7FFFFFFF)) + png.substr(8) +
         PngChunk("ENDL", std::string(1, '\0')) + PngChunk("MEND", "");
}

// A PNG file of the picture with an alpha channel that runs from clear at
// the left to opaque at the right.
std::string PngFadingIn(const Surface& picture) {
  QImage image = ToQImage(picture).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      image.setPixelColor(x, y, QColor(c.red(), c.green(), c.blue(), x * 255 / (image.width() - 1)));
    }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "png");
  return bytes.toStdString();
}

// A JNG file: the JPEG file's picture, in colour, without alpha.
std::string JngOf(const std::string& jpeg, int width, int height) {
  const std::string jhdr = BigEndian(width) + BigEndian(height) + std::string("\x0a\x08\x08\x00\x00\x00\x00\x00", 8);
  return std::string("\x8bJNG\r\n\x1a\n", 8) + PngChunk("JHDR", jhdr) + PngChunk("JDAT", jpeg) + PngChunk("IEND", "");
}
// --- end of MNG and JNG files

// Zeros, deflated a mebibyte at a time: never all held at once.
std::string DeflatedZeros(std::uint64_t count) {
  const std::string zeros(1 << 20, '\0');
  std::string out;
  z_stream stream{};
  deflateInit(&stream, 9);
  char piece[64 * 1024];
  for (std::uint64_t left = count;;) {
    const std::uint64_t take = std::min<std::uint64_t>(left, zeros.size());
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    stream.avail_in = static_cast<uInt>(take);
    left -= take;
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
      stream.next_out = reinterpret_cast<Bytef*>(piece);
      stream.avail_out = sizeof piece;
      status = deflate(&stream, flush);
      out.append(piece, sizeof piece - stream.avail_out);
    } while (stream.avail_out == 0);
    if (status == Z_STREAM_END) break;
  }
  deflateEnd(&stream);
  return out;
}

// A TIFF file of width x height one-bit pixels in one strip, deflated when
// asked; the strip holds the first `rows` rows (all of them unless told).
std::string OneBitTiff(int width, std::uint32_t height, bool deflate, std::int64_t rows = -1) {
  const std::uint64_t bytes = static_cast<std::uint64_t>((width + 7) / 8) * (rows < 0 ? height : rows);
  const std::string data = deflate ? DeflatedZeros(bytes) : std::string(bytes, '\0');
  struct Entry {
    int tag, type;
    std::uint32_t value;
  };
  const std::vector<Entry> entries = {{256, 4, std::uint32_t(width)},
                                      {257, 4, height},
                                      {258, 3, 1},
                                      {259, 3, deflate ? 8u : 1u},
                                      {262, 3, 0},
                                      {273, 4, 0},
                                      {277, 3, 1},
                                      {278, 4, height},
                                      {279, 4, std::uint32_t(data.size())}};
  const std::uint32_t dataAt = 8 + 2 + 12 * entries.size() + 4;
  std::string out = "II*" + std::string(1, '\0') + LittleEndian(8) + LittleEndian(entries.size(), 2);
  for (const Entry& e : entries)
    out +=
        LittleEndian(e.tag, 2) + LittleEndian(e.type, 2) + LittleEndian(1) +
        (e.type == 3 ? LittleEndian(e.value, 2) + LittleEndian(0, 2) : LittleEndian(e.tag == 273 ? dataAt : e.value));
  return out + LittleEndian(0) + data;
}

// How a generated JPEG file sends its coefficients.
enum class Scans { Baseline, Progressive, EveryBit };

// A JPEG file of width x height made by the JPEG library: grey, or CMYK
// stored as CMYK or YCCK, of a pattern that fills every channel. EveryBit
// sends each coefficient of each channel a bit at a time: 11 scans for the
// DC and 11 for each of the 63 AC coefficients of every channel, 704 for
// grey and 2783 for four channels, more than any encoder writes.
std::string GeneratedJpeg(int width, int height, J_COLOR_SPACE stored, Scans kind) {
  const int channels = stored == JCS_GRAYSCALE ? 1 : 4;
  std::vector<jpeg_scan_info> scans;
  auto scan = [&](int channel, int ss, int se, int ah, int al) {
    if (channel >= 0)
      scans.push_back({1, {channel, 0, 0, 0}, ss, se, ah, al});
    else
      scans.push_back({channels, {0, 1, 2, 3}, ss, se, ah, al});
  };
  scan(-1, 0, 0, 0, 10);
  for (int al = 9; al >= 0; --al) scan(-1, 0, 0, al + 1, al);
  for (int channel = 0; channel < channels; ++channel)
    for (int k = 1; k <= 63; ++k) {
      scan(channel, k, k, 0, 10);
      for (int al = 9; al >= 0; --al) scan(channel, k, k, al + 1, al);
    }
  const int step = std::max(1, width / 64);  // 64 blocks across: a large file stays small
  return LibraryJpegBytes(
      width, height, channels,
      [&](jpeg_compress_struct& info) {
        jpeg_set_colorspace(&info, stored);
        if (kind == Scans::Progressive) jpeg_simple_progression(&info);
        if (kind == Scans::EveryBit) {
          info.scan_info = scans.data();
          info.num_scans = static_cast<int>(scans.size());
        }
      },
      [&](int y, unsigned char* row) {
        for (int x = 0; x < width; ++x)
          for (int c = 0; c < channels; ++c)
            row[x * channels + c] =
                static_cast<unsigned char>((x / step * (37 + 20 * c) + y / step * (11 + 30 * c) + 60 * c) & 0xFF);
      });
}

// A CMYK file of thousands of scans (2783) that claims 16384 x 16384.
std::string RaisedCmykOfManyScans() { return Raised(GeneratedJpeg(64, 48, JCS_CMYK, Scans::EveryBit), 16384, 16384); }

std::string Svg(int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\"><rect width=\"100%\" height=\"100%\"/></svg>\n";
}

std::string Ppm(int width, int height) {
  return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n" + std::string(64, '\x10');
}

// A lossless WebP file of one colour that declares width x height: the
// encoder's file of 64 x 64 with the size in its header raised, which holds
// at any size (its one colour takes no bits a pixel).
std::string OneColourWebp(int width, int height, bool translucent) {
  WebPConfig config;
  WebPConfigInit(&config);
  config.lossless = 1;
  config.method = 0;  // the plainest stream: no transform that depends on the size
  config.quality = 0;
  WebPPicture picture;
  WebPPictureInit(&picture);
  picture.use_argb = 1;
  picture.width = picture.height = 64;
  WebPPictureAlloc(&picture);
  std::fill_n(picture.argb, 64 * 64, translucent ? 0x80808080u : 0xFF808080u);
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &writer;
  WebPEncode(&config, &picture);
  std::string bytes(reinterpret_cast<const char*>(writer.mem), writer.size);
  WebPMemoryWriterClear(&writer);
  WebPPictureFree(&picture);
  // After "RIFF", its size, "WEBPVP8L", the chunk's size and the signature byte:
  // 14 bits of width - 1, 14 of height - 1, the alpha bit and 3 of version.
  const std::uint32_t header = static_cast<std::uint8_t>(bytes[21]) | static_cast<std::uint8_t>(bytes[22]) << 8 |
                               static_cast<std::uint8_t>(bytes[23]) << 16 |
                               static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[24])) << 24;
  const std::uint32_t raised = (header & 0xF0000000u) | (static_cast<std::uint32_t>(height - 1) << 14) | (width - 1);
  bytes.replace(21, 4, LittleEndian(raised));
  return bytes;
}

std::string RiffChunk(const std::string& type, const std::string& data) {
  return type + LittleEndian(data.size()) + data + (data.size() % 2 ? std::string(1, '\0') : "");
}

// An animated WebP file whose canvas is width x height, around one frame of 1 x 1.
std::string WebpCanvas(int width, int height) {
  const std::string frame = OneColourWebp(1, 1, false).substr(12);
  const std::string body = "WEBP" +
                           RiffChunk("VP8X", std::string(1, '\x02') + std::string(3, '\0') +
                                                 LittleEndian(width - 1, 3) + LittleEndian(height - 1, 3)) +
                           RiffChunk("ANIM", LittleEndian(0xFFFFFFFF) + LittleEndian(0, 2)) +
                           RiffChunk("ANMF", std::string(6, '\0') + std::string(6, '\0') + LittleEndian(100, 3) +
                                                 std::string(1, '\0') + frame);
  return "RIFF" + LittleEndian(body.size()) + body;
}

struct Bomb {
  const char* name;
  std::string bytes;
};

// At 16384 x 16384 the window refuses them from the header (the canvas is
// at most 2184 pixels a side); the batch tool takes pictures up to that
// size, so its bombs declare one pixel more, or are damaged. An MNG loop
// without end is a picture both take, refused while its first frame is drawn.
std::vector<Bomb> WindowBombs() {
  return {{"rle.bmp", RleBmp(16384, 16384)},
          {"zeros.png", PngOfZeros(16384, 16384)},
          {"screen.gif", GifScreen(16384, 16384)},
          {"raised.jpg", RaisedJpeg(16384, 16384, false)},
          {"raised-progressive.jpg", RaisedJpeg(16384, 16384, true)},
          {"drawing.svg", Svg(16384, 16384)},
          {"photo.ppm", Ppm(16384, 16384)},
          {"icon.ico", IconHoldingPng(16384, 16384)},
          {"frames.mng", MngFrame(16384, 16384)},
          {"bits.tif", OneBitTiff(16384, 16384, true)},
          // TIFF and WebP
          {"tall.tif", OneBitTiff(1, 268435456, true, 1 << 20)},
          {"lossless.webp", OneColourWebp(16383, 16383, false)},
          {"canvas.webp", WebpCanvas(16384, 16384)},
          // CMYK JPEG and MNG
          {"cmyk-scans.jpg", RaisedCmykOfManyScans()},
          {"loop.mng", MngLoopingForEver(2000, 2000)}};
}
std::vector<Bomb> MakeBatchBombs() {
  return {{"rle.bmp", RleBmp(16385, 16384)},
          {"zeros.png", PngOfZeros(16385, 16384)},
          {"screen.gif", GifScreen(16385, 16384)},
          {"raised.jpg", RaisedJpeg(16384, 16384, false)},
          {"raised-progressive.jpg", RaisedJpeg(16384, 16384, true)},
          {"drawing.svg", Svg(16384, 16384)},
          {"photo.ppm", Ppm(20000, 20000)},
          {"icon.ico", IconHoldingPng(16000, 16000)},
          {"frames.mng", MngFrame(16385, 16384)},
          {"bits.tif", OneBitTiff(16385, 16384, true)},
          // TIFF and WebP
          {"tall.tif", OneBitTiff(1, 268435457, true, 1 << 20)},
          {"canvas.webp", WebpCanvas(16385, 16384)},
          // CMYK JPEG and MNG
          {"cmyk-scans.jpg", RaisedCmykOfManyScans()},
          {"loop.mng", MngLoopingForEver(2000, 2000)}};
}
// Made once: a child's peak memory counts its parent's as it was when the
// child started, and under the address sanitizer the parent's grows with
// every set made again (freed memory is held back).
const std::vector<Bomb>& BatchBombs() {
  static const std::vector<Bomb> bombs = MakeBatchBombs();
  return bombs;
}

struct Cost {
  long memoryKiB;  // growth of the peak resident size
  double seconds;  // processor time, user and system
};

Cost Since(const rusage& before, const rusage& after) {
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {after.ru_maxrss - before.ru_maxrss,
          seconds(after.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_utime) - seconds(before.ru_stime)};
}

// In a fresh process: opens each bomb in the window's way, through the
// editor and the fake platform, and reports its cost; the exit status
// counts the failures.
int OpenEachBombInTheWindow(const std::string& folder) {
  int failures = 0;
  for (const Bomb& bomb : WindowBombs()) {
    FakePlatform platform;
    Editor editor(platform);
    OpenMainWindow(editor);
    const std::string path = folder + "/" + bomb.name;
    platform.answerMessage(MessageAnswer::Ok);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    OpenPictureFile(editor, path);
    getrusage(RUSAGE_SELF, &after);
    const Cost cost = Since(before, after);
    const auto* box = platform.last("message");
    const bool refused = box && (box->title == "Memory Error" || box->title == "File Error");
    std::cerr << bomb.name << ": " << (box ? box->title + ": " + box->text : "no message") << "; "
              << cost.memoryKiB / 1024 << " MB, " << cost.seconds << " s\n";
    if (!refused || cost.memoryKiB > MemoryCeilingKiB || cost.seconds > TimeCeilingSeconds) ++failures;
  }
  return failures;
}

class Bombs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder.path("window"));
    std::filesystem::create_directories(folder.path("batch"));
    for (const Bomb& bomb : WindowBombs()) folder.writeBytes("window/" + std::string(bomb.name), bomb.bytes);
    for (const Bomb& bomb : BatchBombs()) folder.writeBytes("batch/" + std::string(bomb.name), bomb.bytes);
  }
  PictureFolder folder;
};

TEST_F(Bombs, TheWindowRefusesEachFromItsHeaderWithinTheCeiling) {
  for (const Bomb& bomb : WindowBombs()) {
    const LoadedPicture loaded = LoadPicture(folder.path("window/" + std::string(bomb.name)), {2184});
    EXPECT_FALSE(loaded.ok()) << bomb.name;
    EXPECT_TRUE(loaded.picture.empty()) << bomb.name;
  }
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The fresh process has a folder of its own, which it removes before it ends.
  EXPECT_EXIT(
      {
        const int failures = OpenEachBombInTheWindow(folder.path("window"));
        folder.remove();
        std::exit(failures);
      },
      ::testing::ExitedWithCode(0), "");
}

// The batch tool, the real executable beside this test: its peak memory
// and processor time for a bomb, against a run on a small picture.
std::string ToolPath() {
  return QFileInfo(QString("/proc/self/exe")).symLinkTarget().section('/', 0, -2).toStdString() + "/inkpanel-filter";
}

struct ToolRun {
  int status;
  rusage usage;
};

ToolRun RunTool(const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>("inkpanel-filter")};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  ToolRun run{-1, {}};
  if (posix_spawn(&child, ToolPath().c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    wait4(child, &status, 0, &run.usage);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

TEST_F(Bombs, TheBatchToolRefusesEachWithinTheCeiling) {
  ASSERT_TRUE(std::filesystem::exists(ToolPath())) << ToolPath();
  const std::string small = folder.writeBytes("small.bmp", Bmp24Bytes(SixteenColours(64, 48)));
  const std::string output = folder.path("out.bmp");
  for (const char* operation : {"invert", "wave"}) {
    const ToolRun baseline = RunTool({small, output, operation});
    ASSERT_EQ(baseline.status, BatchOk);
    for (const Bomb& bomb : BatchBombs()) {
      SCOPED_TRACE(std::string(bomb.name) + " " + operation);
      const ToolRun run = RunTool({folder.path("batch/" + std::string(bomb.name)), output, operation});
      EXPECT_EQ(run.status, BatchError);
      const rusage none{};
      const Cost base = Since(none, baseline.usage), cost = Since(none, run.usage);
      EXPECT_LT(cost.memoryKiB - base.memoryKiB, MemoryCeilingKiB) << cost.memoryKiB / 1024 << " MB";
      EXPECT_LT(cost.seconds, TimeCeilingSeconds);
    }
  }
}

// A strip 16,777,216 pixels long is blurred by the batch tool a part of a
// row at a time: a few megabytes, where whole rows cost a gigabyte a band.
TEST_F(Bombs, TheBatchToolWorksAVeryWideStripInSmallMemory) {
  const std::string strip = folder.path("strip.bmp");
  {
    Surface narrow(1, 1, Rgb(40, 50, 60));
    std::string bytes = Bmp24Bytes(narrow);
    const int width = 1 << 24;
    bytes.replace(18, 4, LittleEndian(width));
    bytes.replace(2, 4, LittleEndian(54 + width * 3));
    bytes.replace(34, 4, LittleEndian(width * 3));
    std::ofstream(strip, std::ios::binary) << bytes.substr(0, 54);
    std::filesystem::resize_file(strip, 54 + static_cast<std::uintmax_t>(width) * 3);
  }
  const ToolRun run = RunTool({strip, folder.path("out.bmp"), "blur-more", "invert"});
  EXPECT_EQ(run.status, BatchOk);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer holds freed memory back: nothing to measure then
  const std::string small = folder.writeBytes("small.bmp", Bmp24Bytes(SixteenColours(64, 48)));
  const ToolRun baseline = RunTool({small, folder.path("small-out.bmp"), "blur-more"});
  EXPECT_LT(run.usage.ru_maxrss - baseline.usage.ru_maxrss, MemoryCeilingKiB) << run.usage.ru_maxrss / 1024 << " MB";
#endif
  EXPECT_EQ(std::filesystem::file_size(folder.path("out.bmp")), std::filesystem::file_size(strip));
}

// A progressive JPEG file of more scans than any encoder writes is refused
// before its pixels are worked: the library goes over the whole picture once
// a scan. One of the usual scans reads as before.
TEST(BombFiles, AJpegOfHundredsOfScansIsRefused) {
  PictureFolder folder;
  for (const J_COLOR_SPACE stored : {JCS_GRAYSCALE, JCS_CMYK, JCS_YCCK}) {
    SCOPED_TRACE(stored);
    const LoadedPicture many =
        LoadPicture(folder.writeBytes("scans.jpg", GeneratedJpeg(64, 48, stored, Scans::EveryBit)), {2184});
    EXPECT_FALSE(many.ok());
    EXPECT_NE(many.error.find("more scans than any picture needs"), std::string::npos) << many.error;
  }
  const LoadedPicture usual =
      LoadPicture(folder.writeBytes("usual.jpg", QtBytes(SixteenColours(64, 48), "jpeg", true)), {2184});
  EXPECT_TRUE(usual.ok()) << usual.error;
}

// --- CMYK JPEG, MNG and JNG files, read by the program's own readers

// The pixels Qt's decoders make of the file, as every reader lays them over white.
LoadedPicture ThroughQt(const std::string& path) {
  ReadOnlyFile file;
  EXPECT_EQ(file.open(path), "");
  return DecodeOtherFormat(file.fd(), file.size(), {});
}

// Ink pictures and animations read as they always were read by Qt's
// decoders, pixel for pixel: an animation shows its first frame, and what
// is transparent lies over white.
TEST(BombFiles, CmykJpegAndMngPicturesReadAsBefore) {
  PictureFolder folder;
  const std::string first = QtBytes(SixteenColours(64, 48), "png");
  const std::string second = QtBytes(PictureFolder::Pattern(64, 48), "png");
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"cmyk.jpg", GeneratedJpeg(64, 48, JCS_CMYK, Scans::Baseline)},
      {"cmyk-progressive.jpg", GeneratedJpeg(64, 48, JCS_CMYK, Scans::Progressive)},
      {"ycck-progressive.jpg", GeneratedJpeg(64, 48, JCS_YCCK, Scans::Progressive)},
      {"one.mng", MngBytes(64, 48, {first})},
      {"fading.mng", MngBytes(80, 60, {PngFadingIn(PictureFolder::Pattern(64, 48))})},
      {"two-frames.mng", MngBytes(64, 48, {first, second})},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string path = folder.writeBytes(file.name, file.bytes);
    const LoadedPicture ours = LoadPicture(path), qt = ThroughQt(path);
    ASSERT_TRUE(ours.ok()) << ours.error;
    ASSERT_TRUE(qt.ok()) << qt.error;
    ASSERT_EQ(ours.picture.width(), qt.picture.width());
    ASSERT_EQ(ours.picture.height(), qt.picture.height());
    EXPECT_TRUE(std::equal(ours.picture.data(), ours.picture.data() + ours.picture.width() * ours.picture.height(),
                           qt.picture.data()));
  }
  // The first frame is the first picture itself, whatever comes after it.
  const LoadedPicture animation = LoadPicture(folder.path("two-frames.mng"));
  EXPECT_TRUE(std::equal(animation.picture.data(), animation.picture.data() + 64 * 48, SixteenColours(64, 48).data()));
  // Qt's decoders never read JNG files; the MNG library shows the JPEG picture in one as the JPEG reader does.
  const std::string jpeg = QtBytes(PictureFolder::Pattern(64, 48), "jpeg");
  const LoadedPicture jng = LoadPicture(folder.writeBytes("colour.jng", JngOf(jpeg, 64, 48)));
  const LoadedPicture plain = LoadPicture(folder.writeBytes("colour.jpg", jpeg));
  ASSERT_TRUE(jng.ok()) << jng.error;
  ASSERT_EQ(jng.picture.width(), 64);
  ASSERT_EQ(jng.picture.height(), 48);
  EXPECT_TRUE(std::equal(jng.picture.data(), jng.picture.data() + 64 * 48, plain.picture.data()));
}

// A damaged or cut MNG file is refused with a reason, never shown in part.
TEST(BombFiles, AnMngFileTheLibraryCannotReadIsRefused) {
  PictureFolder folder;
  const std::string whole = MngBytes(64, 48, {QtBytes(SixteenColours(64, 48), "png")});
  std::string badCrc = whole;
  badCrc[40] ^= 0x55;  // inside the embedded header: its checksum no longer holds
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"cut.mng", whole.substr(0, whole.size() - 40)},
      {"checksum.mng", badCrc},
      {"no-header.mng", whole.substr(0, 16)},
      {"empty-frame.mng", MngBytes(0, 48, {})},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const LoadedPicture loaded = LoadPicture(folder.writeBytes(file.name, file.bytes));
    EXPECT_FALSE(loaded.ok());
    EXPECT_FALSE(loaded.error.empty());
    EXPECT_TRUE(loaded.picture.empty());
  }
}
// --- end of CMYK JPEG, MNG and JNG files

// In a fresh process: reads each picture as the batch tool does and checks
// that the peak memory grew by the picture's own size (4 bytes a pixel) and
// a little more (slackKiB), never by a copy of it.
int ReadEachWithinItsOwnSize(const std::string& folder, const std::vector<std::string>& names,
                             long slackKiB = 16 * 1024) {
  int failures = 0;
  for (const std::string& name : names) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const LoadedPicture loaded = LoadPicture(folder + "/" + name, {});
    getrusage(RUSAGE_SELF, &after);
    const long pictureKiB = static_cast<long>(loaded.picture.width()) * loaded.picture.height() * 4 / 1024;
    const long grewKiB = after.ru_maxrss - before.ru_maxrss;
    std::cerr << name << ": " << (loaded.ok() ? "read" : loaded.error) << "; " << grewKiB / 1024 << " MB for a "
              << pictureKiB / 1024 << " MB picture\n";
    if (!loaded.ok() || grewKiB > pictureKiB + slackKiB) ++failures;
  }
  return failures;
}

// Pictures the batch tool takes, made small enough for a test: a one-bit
// TIFF is read into the canvas's pixels without a full-size picture of
// Qt's 32-bit pixels between them, and a GIF's screen around one pixel
// becomes the canvas's pixels where the decoder left it.
TEST(BombFiles, APictureTheToolTakesIsReadWithinItsOwnSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer holds freed memory back: nothing to measure";
#endif
  PictureFolder folder;
  folder.writeBytes("bits.tif", OneBitTiff(4096, 4096, true));
  folder.writeBytes("screen.gif", GifScreen(4000, 4000));
  // MNG and CMYK JPEG
  folder.writeBytes("frame.mng", MngBytes(4000, 4000, {QtBytes(SixteenColours(64, 48), "png")}));
  folder.writeBytes("cmyk.jpg", GeneratedJpeg(4096, 4096, JCS_CMYK, Scans::Baseline));
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const int failures =
            ReadEachWithinItsOwnSize(folder.path(""), {"bits.tif", "screen.gif", "frame.mng", "cmyk.jpg"});
        folder.remove();  // std::exit runs no destructors: the child's own folder goes first
        std::exit(failures);
      },
      ::testing::ExitedWithCode(0), "");
}

// A colour TIFF file of width x height whose one deflated strip holds zeros.
void WriteColourTiffOfZeros(const std::string& path, int width, int height) {
  TIFF* tiff = TIFFOpen(path.c_str(), "w");
  ASSERT_TRUE(tiff);
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) ASSERT_EQ(TIFFWriteScanline(tiff, row.data(), y, 0), 1);
  TIFFClose(tiff);
}

// TIFF and WebP pictures the tool takes go straight into the canvas's
// pixels: a one-bit TIFF one pixel wide (whose picture from Qt's decoder
// took 4 bytes a row, as much again as the canvas) and WebP files of one
// colour, opaque and translucent (whose translucent picture from Qt's
// decoder was converted through a copy). The one-bit TIFF's one strip is
// decoded whole beside the picture, a quarter of its size, so it is allowed
// that; a colour TIFF's strip, three quarters of it, is decoded a row at a time.
TEST(BombFiles, TiffAndWebpPicturesTheToolTakesAreReadWithinTheirOwnSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer holds freed memory back: nothing to measure";
#endif
  PictureFolder folder;
  folder.writeBytes("tall.tif", OneBitTiff(1, 1 << 24, true));
  folder.writeBytes("opaque.webp", OneColourWebp(4000, 4000, false));
  folder.writeBytes("translucent.webp", OneColourWebp(4000, 4000, true));
  WriteColourTiffOfZeros(folder.path("colour.tif"), 3000, 3000);
  // Each in a process of its own: the peak of one would hide the next.
  const struct {
    const char* name;
    long slackKiB;
  } files[] = {
      {"opaque.webp", 16 * 1024}, {"translucent.webp", 16 * 1024}, {"tall.tif", 32 * 1024}, {"colour.tif", 16 * 1024}};
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const auto& file : files)
    EXPECT_EXIT(
        {
          const int failures = ReadEachWithinItsOwnSize(folder.path(""), {file.name}, file.slackKiB);
          folder.remove();
          std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "")
        << file.name;
  // They hold what they say: one colour, white where transparent parts lie over it.
  const LoadedPicture translucent = LoadPicture(folder.path("translucent.webp"));
  ASSERT_TRUE(translucent.ok()) << translucent.error;
  EXPECT_EQ(translucent.picture.pixel(3999, 3999), Rgb(191, 191, 191));
}

// A picture the batch tool decodes whole (a GIF's screen around one pixel)
// is worked in its own pixels: a point operation and a neighbourhood filter
// each cost the picture's size and the buffers of the bands and the
// decoder, against the same run on a small GIF, where a second picture
// would add the picture's size again. (A test of its own: the peak of a
// child that starts counts the parent's memory, which the bombs fill.)
TEST(BombFiles, TheBatchToolWorksADecodedPictureWithinItsOwnSize) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer holds freed memory back: nothing to measure";
#endif
  ASSERT_TRUE(std::filesystem::exists(ToolPath())) << ToolPath();
  PictureFolder folder;
  constexpr int Side = 6000;
  constexpr long PictureKiB = 4L * Side * Side / 1024, AllowanceKiB = 96 * 1024;
  const std::string screen = folder.writeBytes("screen.gif", GifScreen(Side, Side));
  const std::string small = folder.writeBytes("small.gif", GifScreen(64, 48));
  const std::string output = folder.path("out.bmp");
  for (const char* operation : {"invert", "blur-more"}) {
    SCOPED_TRACE(operation);
    const ToolRun baseline = RunTool({small, output, operation});
    const ToolRun run = RunTool({screen, output, operation});
    ASSERT_EQ(baseline.status, BatchOk);
    ASSERT_EQ(run.status, BatchOk);
    EXPECT_EQ(std::filesystem::file_size(output), 54 + 3ULL * Side * Side);
    const long grewKiB = run.usage.ru_maxrss - baseline.usage.ru_maxrss;
    EXPECT_LT(grewKiB, PictureKiB + AllowanceKiB)
        << grewKiB / 1024 << " MB for a " << PictureKiB / 1024 << " MB picture";
  }
}

}  // namespace
}  // namespace ink
