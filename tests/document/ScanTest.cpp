// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>
#include <sane/sane.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/QtPlatform.h"
#include "core/Editor.h"
#include "document/UnsavedChanges.h"
#include "editor/Startup.h"
#include "document/SaneConfig.h"
#include "document/SaneScanner.h"
#include "support/FakePlatform.h"
#include "support/QtTestApp.h"
#include "support/SurfaceCompare.h"
#include "surface/QtImage.h"

namespace ink {
namespace {

// SANE reads its configuration folder once per process, at the first initialisation.
std::string SaneConfig(const std::string& name) {
  const char* source = std::getenv("INKPANEL_SOURCE_DIR");
  return source ? std::string(source) + "/tests/data/" + name : std::string();
}

// Passes every call to the real layer and remembers where the scan was asked to go.
class RecordingScanner : public Scanner {
 public:
  explicit RecordingScanner(Scanner& inner) : inner_(inner) {}
  int isAvailable() override { return inner_.isAvailable(); }
  void chooseSource(Platform& window) override { inner_.chooseSource(window); }
  int scanToFile(Platform& window, const std::string& path) override {
    scanPath = path;
    int result = inner_.scanToFile(window, path);
    fileWasWritten = std::filesystem::exists(path);
    return result;
  }
  std::string scanPath;
  bool fileWasWritten = false;

 private:
  Scanner& inner_;
};

class Scanning : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!SaneConfig("sane").empty()) setenv("SANE_CONFIG_DIR", SaneConfig("sane").c_str(), 1);
    // SANE unloads its test device's module at sane_exit; kept loaded, the
    // leak checker can still name that module in what it reports.
    Dl_info sane{};
    if (dladdr(reinterpret_cast<void*>(&sane_init), &sane) && sane.dli_fname) {
      auto module = std::filesystem::path(sane.dli_fname).parent_path() / "sane" / "libsane-test.so.1";
      dlopen(module.c_str(), RTLD_NOW | RTLD_NODELETE);
    }
  }
  void SetUp() override {
    if (SaneConfig("sane").empty()) GTEST_SKIP() << "INKPANEL_SOURCE_DIR is not set";
    editor.scanner = &recorder;
    editor.canvas.setPicture(Surface(30, 20, Rgb(10, 20, 30)));
    editor.panels[PanelFileName] = "before.bmp";
    for (auto& slot : editor.document.undoSnapshots) slot = editor.canvas.image();
    MarkPictureUnchanged(editor);  // as if before.bmp had just been opened
  }

  void expectAbortedAndNothingChanged() {
    const auto* box = platform.last("message");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Scan has been aborted");
    EXPECT_EQ(box->title, "");
    EXPECT_EQ(box->icon, MessageIcon::Information);
    EXPECT_TRUE(SameSurface(Surface(30, 20, Rgb(10, 20, 30)), editor.canvas.image()));
    EXPECT_EQ(editor.panels[PanelFileName], "before.bmp");
    EXPECT_TRUE(editor.document.undoSnapshots[4].samePixels(editor.canvas.image()));
    EXPECT_EQ(platform.busyDepth, 0);
    EXPECT_EQ(platform.progressDialogsOpen, 0);
  }

  FakePlatform platform;
  Editor editor{platform};
  SaneScanner sane;
  RecordingScanner recorder{sane};
};

// What SANE's own command-line front end reads from the same device.
Surface ScanWithScanimage(const std::string& device) {
  QProcess scanimage;
  scanimage.start("scanimage", {"-d", QString::fromStdString(device), "--mode", "Color", "--depth", "8", "--resolution",
                                QString::number(SaneScanner::PreferredDpi), "--format=pnm"});
  if (!scanimage.waitForFinished(30000)) return {};
  QImage image;
  image.loadFromData(scanimage.readAllStandardOutput(), "PPM");
  return FromQImage(image);
}

TEST_F(Scanning, AcquireBringsTheTestDevicesPatternIntoTheCanvas) {
  ASSERT_NE(sane.isAvailable(), 0);
  editor.run(Command::Scan);
  EXPECT_EQ(platform.count("message"), 0) << platform.last("message")->text;

  EXPECT_EQ(editor.canvas.width(), 118);  // 20 x 10 mm at 150 dpi
  EXPECT_EQ(editor.canvas.height(), 59);
  const Surface expected = ScanWithScanimage("test:0");
  if (!expected.empty()) {
    EXPECT_TRUE(SameSurface(expected, editor.canvas.image()));
  } else {
    std::cerr << "scanimage is missing: pixels not compared\n";
  }
  EXPECT_NE(editor.canvas.image().pixel(0, 0), editor.canvas.image().pixel(117, 58));

  EXPECT_EQ(editor.panels[PanelFileName], "Scan.BMP");
  EXPECT_EQ(editor.panels[PanelFileName], "Scan.BMP");
  EXPECT_EQ(editor.panels[PanelSize], "114,55");
  for (auto& slot : editor.document.undoSnapshots) EXPECT_TRUE(slot.samePixels(editor.canvas.image()));
  EXPECT_FALSE(editor.menu.recentFilesSeparatorVisible);
  EXPECT_TRUE(platform.settings.empty()) << "nothing enters the recent-files list";

  // The scan went through a private folder, removed with the file after loading.
  EXPECT_TRUE(recorder.fileWasWritten);
  EXPECT_EQ(recorder.scanPath.rfind("/tmp", 0), 0u) << recorder.scanPath;
  EXPECT_FALSE(std::filesystem::exists(recorder.scanPath));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(recorder.scanPath).parent_path()));

  EXPECT_EQ(platform.busyDepth, 0);
  EXPECT_EQ(platform.progressDialogsOpen, 0);
  EXPECT_GT(platform.progressSteps.size(), 3u);
  EXPECT_EQ(platform.progressSteps.back(), 100);
}

TEST_F(Scanning, SelectSourceListsTheDevicesAndLaterScansUseTheChoice) {
  platform.answerChoice(1);
  editor.run(Command::SelectScanner);
  ASSERT_EQ(platform.lastChoiceItems.size(), 2u);
  EXPECT_NE(platform.lastChoiceItems[0].find("test:0"), std::string::npos);
  EXPECT_EQ(sane.chosenDevice(), "test:1");
  platform.answerChoice(std::nullopt);  // cancelled: the choice stays
  editor.run(Command::SelectScanner);
  EXPECT_EQ(sane.chosenDevice(), "test:1");
  editor.run(Command::Scan);
  EXPECT_EQ(editor.panels[PanelFileName], "Scan.BMP");
}

// Looking for devices runs once per run (off the window's thread, with the busy
// pointer): Acquire uses what was found; Select Source looks again.
TEST_F(Scanning, DevicesAreLookedForOnceUnlessSelectSourceAsksAgain) {
  editor.run(Command::Scan);
  editor.run(Command::Scan);
  EXPECT_EQ(platform.count("busy"), 1);
  EXPECT_EQ(platform.last("busy")->text, "Looking for scanners...");
  EXPECT_EQ(editor.panels[PanelFileName], "Scan.BMP");
  platform.answerChoice(0);
  editor.run(Command::SelectScanner);
  EXPECT_EQ(platform.count("busy"), 2);
  platform.answerChoice(std::nullopt);
  editor.run(Command::SelectScanner);
  EXPECT_EQ(platform.count("busy"), 3);
  editor.run(Command::Scan);
  EXPECT_EQ(platform.count("busy"), 3);
  EXPECT_EQ(platform.busyDepth, 0);
}

TEST(SaneConfiguration, FoldersAreReadInSanesOrder) {
  EXPECT_EQ(SaneConfigFolders(nullptr), (std::vector<std::string>{".", "/etc/sane.d"}));
  EXPECT_EQ(SaneConfigFolders(""), (std::vector<std::string>{".", "/etc/sane.d"}));
  EXPECT_EQ(SaneConfigFolders("/a"), (std::vector<std::string>{"/a"}));
  EXPECT_EQ(SaneConfigFolders("/a:/b"), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(SaneConfigFolders("/a:"), (std::vector<std::string>{"/a", ".", "/etc/sane.d"}));
}

// A backend named in dll.conf or in a file of dll.d counts; comments, blank
// lines, hidden files and backups do not; the first dll.conf found is the one read.
TEST(SaneConfiguration, ABackendMustBeNamedInDllConfOrDllD) {
  QTemporaryDir dir;
  const std::string first = dir.filePath("first").toStdString(), second = dir.filePath("second").toStdString();
  std::filesystem::create_directories(first + "/dll.d");
  std::filesystem::create_directories(second);
  auto write = [](const std::string& file, const std::string& text) { std::ofstream(file) << text; };
  write(first + "/dll.conf", "# no backend here\n\n   # test\n");
  write(second + "/dll.conf", "test\n");
  EXPECT_FALSE(SaneConfigListsABackend({first, second}));
  write(first + "/dll.d/.hidden", "net\n");
  write(first + "/dll.d/extra~", "net\n");
  EXPECT_FALSE(SaneConfigListsABackend({first, second}));
  write(first + "/dll.d/hpaio", "# from a driver package\nhpaio\n");
  EXPECT_TRUE(SaneConfigListsABackend({first, second}));
  EXPECT_TRUE(SaneConfigListsABackend({second}));
  EXPECT_FALSE(SaneConfigListsABackend({dir.filePath("missing").toStdString()}));
  if (!SaneConfig("sane").empty()) {
    EXPECT_TRUE(SaneConfigListsABackend({SaneConfig("sane")}));
    EXPECT_FALSE(SaneConfigListsABackend({SaneConfig("sane-none")}));
  }
}

TEST_F(Scanning, AMissingDeviceOrACancelledScanIsAbortedAndChangesNothing) {
  sane.chooseDevice("test:9");
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::Scan);
  expectAbortedAndNothingChanged();

  sane.chooseDevice("test:0");
  platform.cancelAfterProgressSteps = 2;
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::Scan);
  expectAbortedAndNothingChanged();
  EXPECT_EQ(platform.progressSteps.size(), 3u) << "Cancel stops the reading at once";
  EXPECT_FALSE(std::filesystem::exists(recorder.scanPath));

  // The device is free again after the cancel.
  platform.cancelAfterProgressSteps = -1;
  editor.run(Command::Scan);
  EXPECT_EQ(editor.panels[PanelFileName], "Scan.BMP");
}

// Runs in a process of its own, since SANE keeps its first configuration folder.
int ScanWithNoDeviceConfigured() {
  setenv("SANE_CONFIG_DIR", SaneConfig("sane-none").c_str(), 1);
  FakePlatform platform;
  Editor editor(platform);
  SaneScanner sane;
  editor.scanner = &sane;
  int failures = 0;
  auto check = [&](bool ok, const char* what) {
    if (!ok) std::cerr << "FAILED: " << what << "\n";
    failures += !ok;
  };
  check(sane.isAvailable() == 0, "with no backend listed scanning is not available");
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::SelectScanner);
  check(platform.last("message") && platform.last("message")->text == "No scanner was found", "no scanner found");
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::Scan);
  check(platform.last("message") && platform.last("message")->text == "Scan has been aborted", "scan aborted");
  check(editor.canvas.width() == 525, "canvas unchanged");
  OpenMainWindow(editor);
  check(!editor.menu.get(Submenu::Scanner).enabled, "the scanner menu is greyed out");
  return failures;
}

// SANE's configuration names no backend: the "&Twain" menu is greyed out, and
// its commands, run all the same, find nothing and abort.
TEST(ScanningWithoutDevices, NoBackendGreysTheMenuAndSelectFindsNoScanner) {
  if (SaneConfig("sane-none").empty()) GTEST_SKIP() << "INKPANEL_SOURCE_DIR is not set";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(ScanWithNoDeviceConfigured()), ::testing::ExitedWithCode(0), "");
}

// A scanner layer whose library does not initialise.
class UnavailableScanner : public Scanner {
 public:
  int isAvailable() override { return 0; }
  void chooseSource(Platform&) override { ADD_FAILURE() << "select on an unavailable scanner"; }
  int scanToFile(Platform&, const std::string&) override { return 1; }
};

TEST(TwainMenu, StartsDisabledWhenTheScannerLayerCannotInitialise) {
  FakePlatform platform;
  Editor editor(platform);
  UnavailableScanner scanner;
  editor.scanner = &scanner;
  OpenMainWindow(editor);
  EXPECT_FALSE(editor.menu.get(Submenu::Scanner).enabled);
}

// The real window's waiting (its note and nested event loop), with the
// boxes answered at once.
class AnsweringQtPlatform : public QtPlatform {
 public:
  MessageAnswer messageBox(const std::string& text, const std::string&, MessageButtons, MessageIcon) override {
    messages.push_back(text);
    return MessageAnswer::Ok;
  }
  std::optional<int> chooseFromList(const std::string&, const std::string&, const std::vector<std::string>&,
                                    int) override {
    return std::nullopt;
  }
  std::vector<std::string> messages;
};

// In a process of its own, with the backend whose search takes a quarter of
// a second and which ends the process when two calls overlap: Select Source
// again 0.1 s into a search (the note closed), many times over. Each request
// ends with its answer, and the window's timer goes on ticking throughout.
int SearchAgainDuringASearch(const std::string& backends) {
  QTemporaryDir config;
  std::ofstream(config.filePath("dll.conf").toStdString()) << "slowsearch\n";
  setenv("SANE_CONFIG_DIR", config.path().toLocal8Bit().constData(), 1);
  setenv("LD_LIBRARY_PATH", backends.c_str(), 1);
  setenv("INKPANEL_SLOW_SEARCH_MS", "250", 1);
  TestApplication();
  QWidget window;
  window.show();
  AnsweringQtPlatform platform;
  platform.setMainWindow(&window);
  Editor editor(platform);
  int failures = 0;
  auto check = [&](bool ok, const std::string& what) {
    if (!ok) std::cerr << "FAILED: " << what << "\n";
    failures += !ok;
  };
  {
    SaneScanner sane;
    editor.scanner = &sane;
    check(sane.isAvailable() != 0, "the slow backend is available");
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    tick.start(20);
    sinceTick.start();
    constexpr int Rounds = 15;
    for (int round = 0; round < Rounds; ++round) {
      QTimer::singleShot(100, [&] { editor.run(Command::SelectScanner); });
      editor.run(Command::SelectScanner);
      QElapsedTimer settle;
      settle.start();
      while (platform.messages.size() < 2u * (round + 1) && settle.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    check(platform.messages.size() == 2 * Rounds,
          "every request answered: " + std::to_string(platform.messages.size()) + " of " + std::to_string(2 * Rounds));
    for (const std::string& text : platform.messages) check(text == "No scanner was found", "answer: " + text);
    check(longestGap < 500, "the window went " + std::to_string(longestGap) + " ms without a tick");
    // The program quits while a search runs: the search ends before SANE is closed.
    QTimer::singleShot(50, [&] { QCoreApplication::exit(0); });
    QTimer::singleShot(0, [&] { editor.run(Command::SelectScanner); });
    QCoreApplication::exec();
  }
  return failures;
}

// Two threads must never be inside SANE at once: its backends are not safe
// for it (a second search started beside the first freed the same list twice).
TEST(ScanningWhileASearchRuns, ASecondRequestWaitsForTheSearchInFlight) {
  const std::string backends =
      QFileInfo(QString("/proc/self/exe")).symLinkTarget().section('/', 0, -2).toStdString() + "/test-sane";
  if (!std::filesystem::exists(backends + "/libsane-slowsearch.so.1"))
    GTEST_SKIP() << "no slow backend in " << backends;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(SearchAgainDuringASearch(backends)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ink
