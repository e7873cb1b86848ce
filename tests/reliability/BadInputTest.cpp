// SPDX-License-Identifier: GPL-3.0-or-later
// Hostile picture files, saves into places that cannot take them, an empty
// clipboard and a failing scanner: each is refused or survived, and the
// picture the person was working on stays as it was.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include <QApplication>
#include <QClipboard>

#include "../document/FileTestSupport.h"
#include "PictureAtStake.h"
#include "app/QtPlatform.h"
#include "core/Editor.h"
#include "document/UnsavedChanges.h"
#include "editor/Startup.h"
#include "document/SaneScanner.h"
#include "document/Scanner.h"
#include "support/FakePlatform.h"
#include "support/QtTestApp.h"
#include "support/SurfaceCompare.h"
#include "tools/CanvasMouse.h"

namespace ink {
namespace {

std::string Le32(std::int64_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF);
  return s;
}
std::string Le16(int v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }

// A 24-bit BMP header with the given fields and `pixels` bytes after it.
std::string Bmp(std::int64_t width, std::int64_t height, std::int64_t offset, std::size_t pixels) {
  return "BM" + Le32(54 + pixels) + Le32(0) + Le32(offset) + Le32(40) + Le32(width) + Le32(height) + Le16(1) +
         Le16(24) + Le32(0) + Le32(pixels) + Le32(3780) + Le32(3780) + Le32(0) + Le32(0) + std::string(pixels, '\x40');
}

class Hostile : public PictureAtStake {
 protected:
  // Saves the canvas under target, answering the questions, while no file may grow past 100 kB.
  void SaveWithFileSizeLimit(const std::string& target);
  static Surface Noise(int width, int height) {
    std::mt19937 random(7);
    Surface noise(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) noise.setPixel(x, y, random() & 0xFFFFFF);
    return noise;
  }
};

// Files made here, besides the damaged ones the open tests and the BMP suite cover.
TEST_F(Hostile, PictureFilesWithLyingHeadersAreRefusedAndThePictureStays) {
  const std::string sof = "\xFF\xD8\xFF\xC0" + std::string("\x00\x11\x08\xFF\xDC\xFF\xDC\x03", 8) +
                          std::string("\x01\x22\x00\x02\x11\x01\x03\x11\x01", 9) + "\xFF\xD9";
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"right magic, nothing else.bmp", "BM"},
      {"right magic, zero header.bmp", "BM" + std::string(100, '\0')},
      {"pixels past the end.bmp", Bmp(4, 4, 4000, 48)},
      {"height of -2^31.bmp", Bmp(4, -2147483648LL, 54, 48)},
      {"width of 2^31-1.bmp", Bmp(2147483647LL, 1, 54, 48)},
      {"zero by zero.bmp", Bmp(0, 0, 54, 0)},
      {"huge declared size.bmp", Bmp(60000, 60000, 54, 64)},
      {"png magic only.png", "\x89PNG\r\n\x1a\n"},
      {"jpeg start only.jpg", "\xFF\xD8\xFF"},
      {"jpeg frame of 65500 x 65500.jpg", sof},
      {"gif of 65535 x 65535.gif", std::string("GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00", 13) + ",\x00\x00\x00\x00"},
      {"ppm of 100000 x 100000.ppm", "P6\n100000 100000\n255\n" + std::string(64, '\x10')},
      {"ppm of 0 x 0.ppm", "P6\n0 0\n255\n"},
      {"xpm of 99999 x 99999.xpm",
       "/* XPM */\nstatic char *x[] = {\n\"99999 99999 1 1\",\n\"a c #000000\",\n\"aaaa\"};\n"},
      {"wrong magic.jpg", "GIF87a but not really"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.writeBytes(c.name, c.bytes);
    platform.answerOpen(path);
    platform.answerMessage(MessageAnswer::Ok);
    editor.run(Command::Open);
    const auto* box = platform.last("message");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, "File Error") << box->text;
    EXPECT_TRUE(pictureIntact());
    EXPECT_TRUE(platform.allAnswersUsed());
    platform.asked.clear();
    platform.messages.clear();
  }
}

// Saving where the picture cannot go says so, and harms neither the place nor the picture.
TEST_F(Hostile, SavesIntoAFullDeviceOrAPipeFailAndChangeNothing) {
  struct stat before {};
  ASSERT_EQ(stat("/dev/full", &before), 0);
  platform.answerSave("/dev/full");
  platform.answerMessage(MessageAnswer::Yes);  // it exists: replace it?
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::Save);
  ASSERT_NE(platform.last("message"), nullptr);
  EXPECT_EQ(platform.last("message")->title, "File Error");
  EXPECT_NE(platform.last("message")->text.find("No space left"), std::string::npos) << platform.last("message")->text;
  struct stat after {};
  ASSERT_EQ(stat("/dev/full", &after), 0);
  EXPECT_TRUE(S_ISCHR(after.st_mode)) << "the device was replaced by a file";
  EXPECT_EQ(after.st_rdev, before.st_rdev);

  // A pipe is never written (nothing may read it) nor replaced.
  const std::string pipe = folder.path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  platform.answerSave(pipe);
  platform.answerMessage(MessageAnswer::Yes);
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::Save);
  EXPECT_EQ(platform.last("message")->title, "File Error");
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_TRUE(pictureIntact());
  EXPECT_TRUE(platform.allAnswersUsed());
}

// A disk that fills up half way through the file, in each format Save
// writes: the old file stays byte for byte and no half-written file is left
// beside it. The file size limit stands in for the full disk (the write fails
// the same way).
TEST_F(Hostile, ASaveThatRunsOutOfRoomKeepsTheOldFile) {
  for (const char* name : {"kept.bmp", "kept.jpg", "kept.png"}) {
    SCOPED_TRACE(name);
    PictureFolder own;
    const std::string target = own.writeBytes(name, "the picture saved yesterday");
    editor.canvas.setPicture(Noise(400, 300));  // over 100 kB in every format
    SaveWithFileSizeLimit(target);
    ASSERT_NE(platform.last("message"), nullptr);
    EXPECT_EQ(platform.last("message")->title, "File Error");
    EXPECT_EQ(PictureFolder::readBytes(target), "the picture saved yesterday");
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(target).parent_path())) {
      ++files;
      EXPECT_EQ(entry.path(), target) << "left behind";
    }
    EXPECT_EQ(files, 1);
  }
}

void Hostile::SaveWithFileSizeLimit(const std::string& target) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 100 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  platform.answerSave(target);
  platform.answerMessage(MessageAnswer::Yes);
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::Save);
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
}

// Text or nothing on the clipboard: Paste then a drop on the canvas paints nothing.
TEST_F(Hostile, PasteWithNoPictureOnTheClipboardPaintsNothing) {
  platform.clipboard.reset();
  editor.run(Command::Paste);
  EXPECT_EQ(editor.selectedTool(), Tool::Paste);
  CanvasPress(editor, 1, 0, 10, 10);
  CanvasMove(editor, 1, 0, 15, 12);
  CanvasRelease(editor, 1, 0, 15, 12);
  EXPECT_TRUE(SameSurface(PictureFolder::Pattern(30, 20), editor.canvas.image()));
  editor.run(Command::Undo);
  EXPECT_TRUE(SameSurface(PictureFolder::Pattern(30, 20), editor.canvas.image()));
}

// The real clipboard holding text, then nothing: the program's platform offers
// no picture, and Paste with a drop paints nothing.
TEST(DesktopClipboard, TextOrNothingOnTheClipboardIsNoPictureToPaste) {
  TestApplication();
  QtPlatform platform;
  Editor editor(platform);
  editor.canvas.setPicture(PictureFolder::Pattern(30, 20));
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "nothing");
    if (text)
      QApplication::clipboard()->setText(QStringLiteral("a caption, not a picture"));
    else
      QApplication::clipboard()->clear();
    EXPECT_FALSE(platform.clipboardHasImage());
    EXPECT_FALSE(platform.clipboardImage().has_value());
    editor.run(Command::Paste);
    CanvasPress(editor, 1, 0, 5, 5);
    CanvasRelease(editor, 1, 0, 9, 9);
    EXPECT_TRUE(SameSurface(PictureFolder::Pattern(30, 20), editor.canvas.image()));
  }
}

// Scanner layers that fail in the middle of the work, in the ways a device can.
class FailingScanner : public Scanner {
 public:
  enum class Way { HalfFileThenError, TruncatedFileReportedDone, Throws };
  explicit FailingScanner(Way way) : way_(way) {}
  int isAvailable() override { return 1; }
  void chooseSource(Platform&) override {}
  int scanToFile(Platform&, const std::string& path) override {
    written = path;
    const std::string whole = Bmp(40, 30, 54, 120 * 30);
    std::ofstream(path, std::ios::binary) << whole.substr(0, whole.size() / 2);
    if (way_ == Way::Throws) throw std::runtime_error("device went away");
    return way_ == Way::HalfFileThenError ? 1 : 0;
  }
  std::string written;

 private:
  Way way_;
};

TEST_F(Hostile, AScannerFailingMidScanIsAbortedAndLeavesNothingBehind) {
  for (auto way : {FailingScanner::Way::HalfFileThenError, FailingScanner::Way::TruncatedFileReportedDone,
                   FailingScanner::Way::Throws}) {
    SCOPED_TRACE(static_cast<int>(way));
    FailingScanner scanner(way);
    editor.scanner = &scanner;
    platform.answerMessage(MessageAnswer::Ok);
    editor.run(Command::Scan);
    ASSERT_NE(platform.last("message"), nullptr);
    EXPECT_EQ(platform.last("message")->text, "Scan has been aborted");
    EXPECT_TRUE(pictureIntact());
    EXPECT_EQ(platform.busyDepth, 0);
    EXPECT_FALSE(scanner.written.empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(scanner.written).parent_path()));
    editor.scanner = nullptr;
  }
}

// SANE's test device told to fail every read; in a process of its own, since
// SANE keeps the first configuration folder it reads.
int ScanWithAFailingDevice() {
  const char* source = std::getenv("INKPANEL_SOURCE_DIR");
  setenv("SANE_CONFIG_DIR", (std::string(source) + "/tests/data/sane-failing").c_str(), 1);
  FakePlatform platform;
  Editor editor(platform);
  SaneScanner sane;
  editor.scanner = &sane;
  editor.canvas.setPicture(PictureFolder::Pattern(30, 20));
  MarkPictureUnchanged(editor);
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) std::cerr << "FAILED: " << what << "\n";
    failures += !ok;
  };
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::Scan);
  check(platform.last("message") && platform.last("message")->text == "Scan has been aborted", "scan aborted");
  check(editor.canvas.image().samePixels(PictureFolder::Pattern(30, 20)), "picture unchanged");
  check(platform.progressDialogsOpen == 0 && platform.busyDepth == 0, "progress and pointer restored");
  return failures;
}

TEST(FailingScanDevice, AReadErrorFromTheDeviceAbortsTheScan) {
  if (!std::getenv("INKPANEL_SOURCE_DIR")) GTEST_SKIP() << "INKPANEL_SOURCE_DIR is not set";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(ScanWithAFailingDevice()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ink
