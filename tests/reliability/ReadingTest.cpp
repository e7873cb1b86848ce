// SPDX-License-Identifier: GPL-3.0-or-later
// Reading pictures that change while they are read, damaged pictures that a
// decoder would patch up, and the messages for what cannot be read: through
// the window's Open (the core with the fake platform) and through the batch
// tool (in this process, so the reading hook reaches it).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImageReader>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../document/FileTestSupport.h"
#include "PictureAtStake.h"
#include "core/Editor.h"
#include "editor/Startup.h"
#include "document/PictureFile.h"
#include "document/OpenSaveCommands.h"
#include "document/ReadOnlyFile.h"
#include "cli/BatchTool.h"
#include "support/FakePlatform.h"
#include "support/PictureBytes.h"
#include "support/SurfaceCompare.h"
#include "support/TestData.h"

namespace ink {
namespace {

// What the file does on the second read of it (the first reads its header):
// it is cut to half its size, or grows by a few kilobytes.
enum class Change { None, Shrinks, Grows };
Change change = Change::None;
std::string changing;  // the file's path
int reads = 0;

void ChangeTheFile(int, std::uint64_t) {
  if (++reads != 2 || change == Change::None) return;
  if (change == Change::Shrinks) {
    ASSERT_EQ(truncate(changing.c_str(), static_cast<off_t>(std::filesystem::file_size(changing) / 2)), 0);
  } else {
    std::ofstream(changing, std::ios::binary | std::ios::app) << std::string(4096, 'x');
  }
}

// Sets the file to change on its second read, for one scope.
class Changing {
 public:
  Changing(const std::string& path, Change how) {
    changing = path;
    change = how;
    reads = 0;
    BeforePictureFileRead = ChangeTheFile;
  }
  ~Changing() {
    BeforePictureFileRead = nullptr;
    change = Change::None;
  }
};

struct ToolOutcome {
  int status;
  std::string err;
};

class Reading : public PictureAtStake {
 protected:
  // The picture and its history kept, and the file name panel not turned to the file refused.
  bool pictureIntact() const {
    return PictureAtStake::pictureIntact() && editor.panels[PanelFileName] != FileNameOf(lastOpened_);
  }
  // Opens the file as Open does; the text of the box that says why not, or "" when it opened.
  std::string openInWindow(const std::string& path) {
    lastOpened_ = path;
    const int boxes = platform.count("message");
    platform.answerOpen(path);
    platform.answerMessage(MessageAnswer::Ok);
    editor.run(Command::Open);
    if (platform.count("message") == boxes) {
      platform.messages.clear();
      return "";
    }
    const auto* box = platform.last("message");
    return box->title + ": " + box->text;
  }
  // Runs the batch tool; its output is removed first.
  ToolOutcome runTool(std::vector<std::string> args) {
    if (args.size() >= 2) std::filesystem::remove(args[1]);
    std::ostringstream out, err;
    const int status = RunBatchTool(args, out, err, false);
    return {status, err.str()};
  }
  std::string write(const std::string& name, const std::string& bytes) { return folder.writeBytes(name, bytes); }

 private:
  std::string lastOpened_;
};

// A picture file that another program cuts short, or adds to, while it is
// read (a download, a share, a rewrite): every kind, in the window and in
// the batch tool, band by band (invert) and whole (rotate). Nothing crashes,
// the person is told why, the canvas keeps its picture and nothing is written.
TEST_F(Reading, EveryKindOfFileChangedWhileItIsReadIsRefused) {
  const Surface picture = SixteenColours(160, 120);
  for (const PictureKind& kind : EveryPictureKind()) {
    for (Change how : {Change::Shrinks, Change::Grows}) {
      const std::string reason =
          how == Change::Shrinks ? CutShortWhileRead : "the file changed while it was being read";
      SCOPED_TRACE(std::string(kind.name) + (how == Change::Shrinks ? " shrinking" : " growing"));
      const std::string path = write(std::string("picture.") + kind.name, kind.bytes(picture));
      ASSERT_TRUE(LoadPicture(path).ok()) << LoadPicture(path).error;
      {
        Changing changes(path, how);
        const std::string box = openInWindow(path);
        EXPECT_NE(box.find("File Error: "), std::string::npos) << box;
        EXPECT_NE(box.find(reason), std::string::npos) << box;
        EXPECT_TRUE(pictureIntact());
      }
      for (const char* operation : {"invert", "rotate"}) {
        write(std::string("picture.") + kind.name, kind.bytes(picture));
        const std::string output = folder.path("out.bmp");
        Changing changes(path, how);
        const ToolOutcome outcome = runTool({path, output, operation});
        EXPECT_EQ(outcome.status, BatchError) << operation << ": " << outcome.err;
        EXPECT_NE(outcome.err.find(how == Change::Shrinks ? "cut short" : "changed"), std::string::npos)
            << operation << ": " << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(output)) << operation;
      }
    }
  }
  EXPECT_TRUE(platform.allAnswersUsed());
}

std::string Cut(const std::string& bytes, int percent) { return bytes.substr(0, bytes.size() * percent / 100); }

// A JPEG file's size field (in its frame header) set to width x height.
std::string WithJpegSize(std::string bytes, int width, int height) {
  for (std::size_t i = 0; i + 9 < bytes.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) == 0xFF &&
        (static_cast<unsigned char>(bytes[i + 1]) == 0xC0 || static_cast<unsigned char>(bytes[i + 1]) == 0xC2)) {
      bytes[i + 5] = static_cast<char>(height >> 8), bytes[i + 6] = static_cast<char>(height & 0xFF);
      bytes[i + 7] = static_cast<char>(width >> 8), bytes[i + 8] = static_cast<char>(width & 0xFF);
      return bytes;
    }
  ADD_FAILURE() << "no frame header";
  return bytes;
}

// Damaged pictures that decoders fill with grey and call a success: each is
// refused with the reason, by the window and by the batch tool.
TEST_F(Reading, DamagedPicturesAreRefusedWithTheReason) {
  const Surface picture = SixteenColours(64, 48);
  const std::string jpeg = QtBytes(picture, "jpeg"), progressive = QtBytes(picture, "jpeg", true);
  const std::string gif = GifBytes(picture), png = QtBytes(picture, "png");
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"cut in its scan, end marker added.jpg", Cut(jpeg, 60) + "\xFF\xD9", "damaged"},
      {"cut in its scan.jpg", Cut(jpeg, 60), "incomplete"},
      {"size raised from 64 x 48 to 2000 x 2000.jpg", WithJpegSize(jpeg, 2000, 2000), "damaged"},
      {"progressive, cut, end marker added.jpg", Cut(progressive, 70) + "\xFF\xD9", "the picture data is"},
      {"gif cut at 30 percent.gif", Cut(gif, 30), "incomplete"},
      {"gif cut at 60 percent.gif", Cut(gif, 60), "incomplete"},
      {"gif cut at 90 percent.gif", Cut(gif, 90), "incomplete"},
      {"gif without its trailer.gif", gif.substr(0, gif.size() - 1), "incomplete"},
      {"png cut in its pixels.png", Cut(png, 60), "incomplete"},
      {"png without its end.png", png.substr(0, png.size() - 12), "incomplete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = write(c.name, c.bytes);
    const std::string box = openInWindow(path);
    EXPECT_NE(box.find("File Error: "), std::string::npos) << box;
    EXPECT_NE(box.find(c.says), std::string::npos) << box;
    EXPECT_TRUE(pictureIntact());
    const std::string output = folder.path("out.bmp");
    for (const char* operation : {"invert", "emboss", "rotate"}) {
      const ToolOutcome outcome = runTool({path, output, operation});
      EXPECT_EQ(outcome.status, BatchError) << operation;
      EXPECT_NE(outcome.err.find(c.says), std::string::npos) << operation << ": " << outcome.err;
      EXPECT_FALSE(std::filesystem::exists(output)) << operation;
    }
  }
  // The batch tool takes pictures of 16384 x 16384: the raised size is found
  // damaged where its data runs out, not decoded to the end.
  const std::string raised = write("raised to 16384 x 16384.jpg", WithJpegSize(jpeg, 16384, 16384));
  EXPECT_NE(runTool({raised, folder.path("out.bmp"), "invert"}).err.find("damaged"), std::string::npos);
  EXPECT_NE(runTool({raised, folder.path("out.bmp"), "wave"}).err.find("damaged"), std::string::npos);
}

// A BMP over the size limit says so, in both.
TEST_F(Reading, APictureOverTheLimitSaysItIsTooLargeNotDamaged) {
  std::string bmp = Bmp24Bytes(Surface(4, 4));
  for (int at : {18, 22}) {  // 70000 x 70000
    bmp[at] = static_cast<char>(0x70), bmp[at + 1] = static_cast<char>(0x11), bmp[at + 2] = 1, bmp[at + 3] = 0;
  }
  const std::string path = write("huge.bmp", bmp);
  const std::string says = "the picture is too large (70000 x 70000 pixels)";
  EXPECT_NE(openInWindow(path).find(says), std::string::npos) << openInWindow(path);
  EXPECT_NE(runTool({path, folder.path("out.bmp"), "invert"}).err.find(says), std::string::npos);
  EXPECT_TRUE(pictureIntact());
}

// A named pipe or a device given as the picture is named for what it is,
// and never opened for reading (a pipe would wait for a writer for ever).
TEST_F(Reading, APipeOrADeviceSaysWhatItIs) {
  const std::string pipe = folder.path("picture.bmp");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* says;
  };
  for (const Case& c :
       {Case{pipe, "it is a named pipe (FIFO), not a file"}, Case{"/dev/zero", "it is a device, not a file"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_NE(openInWindow(c.path).find(c.says), std::string::npos);
    const ToolOutcome outcome = runTool({c.path, folder.path("out.bmp"), "invert"});
    EXPECT_EQ(outcome.status, BatchError);
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
  }
  EXPECT_TRUE(pictureIntact());
}

std::string Bmpsuite() { return BmpSuiteFolder() + "/"; }

// The BMP kinds of the suite's questionable folder that common readers open
// are read, and give the suite's good picture of the same drawing; a kind
// still unread says it is not supported, never that it is damaged.
TEST_F(Reading, TheQuestionableBmpKindsAreReadOrSayTheyAreNotSupported) {
  ASSERT_TRUE(std::filesystem::exists(Bmpsuite() + "q")) << "the BMP suite is missing at " << Bmpsuite();
  struct Same {
    const char* file;
    const char* as;  // the good file with the same pixels, or nullptr when the suite has none
  };
  for (Same s :
       {Same{"pal2.bmp", nullptr}, Same{"pal2color.bmp", nullptr}, Same{"rgb32h52.bmp", "rgb24.bmp"},
        Same{"rgba32h56.bmp", nullptr}, Same{"pal8os2v2-16.bmp", "pal8.bmp"}, Same{"pal8oversizepal.bmp", "pal8.bmp"},
        Same{"pal8os2sp.bmp", "pal8.bmp"}, Same{"rgba32abf.bmp", nullptr}}) {
    SCOPED_TRACE(s.file);
    const LoadedPicture read = LoadPicture(Bmpsuite() + "q/" + s.file);
    ASSERT_TRUE(read.ok()) << read.error;
    if (s.as) {
      EXPECT_TRUE(SameSurface(LoadPicture(Bmpsuite() + "g/" + s.as).picture, read.picture));
    }
    EXPECT_EQ(openInWindow(Bmpsuite() + "q/" + s.file), "");
    EXPECT_EQ(runTool({Bmpsuite() + "q/" + s.file, folder.path("out.bmp"), "invert"}).status, BatchOk);
  }
  int unread = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Bmpsuite() + "q")) {
    const LoadedPicture read = LoadPicture(entry.path().string());
    if (read.ok()) continue;
    ++unread;
    EXPECT_NE(read.error.find("not supported"), std::string::npos) << entry.path() << ": " << read.error;
  }
  EXPECT_GT(unread, 0);
}

// The decoders' own complaints (the JPEG library's "Corrupt JPEG data",
// libpng's "Read Error", Qt's) never reach the terminal: the person reads
// one line, ours. Standard error is caught in a file meanwhile.
TEST_F(Reading, TheDecodersOwnWarningsDoNotReachTheTerminal) {
  const Surface picture = SixteenColours(64, 48);
  const std::vector<std::string> damaged = {
      write("a.jpg", Cut(QtBytes(picture, "jpeg"), 60) + "\xFF\xD9"),
      write("b.png", Cut(QtBytes(picture, "png"), 60)),
      write("c.tif", Cut(QtBytes(picture, "tiff"), 60)),
      write("d.gif", Cut(GifBytes(picture), 60)),
      write("e.jpg", WithJpegSize(QtBytes(picture, "jpeg"), 2000, 2000)),
  };
  const std::string caught = folder.path("stderr.txt");
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int file = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, STDERR_FILENO);
  close(file);
  for (const std::string& path : damaged) {
    openInWindow(path);
    runTool({path, folder.path("out.bmp"), "invert"});
  }
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  EXPECT_EQ(PictureFolder::readBytes(caught), "");
  EXPECT_EQ(platform.count("message"), static_cast<int>(damaged.size()));
}

// The open dialog lists the formats the program reads itself (BMP, JPEG,
// TIFF, WebP), once each, and those a decoder is installed for, and no other.
TEST_F(Reading, TheOpenDialogListsOnlyFormatsThatCanBeRead) {
  platform.answerOpen(std::nullopt);
  editor.run(Command::Open);
  const std::string filter = platform.last("open")->text;
  const QList<QByteArray> installed = QImageReader::supportedImageFormats();
  for (const char* format : {"png", "gif"}) {
    const bool listed = filter.find(std::string("*.") + format + " ") != std::string::npos ||
                        filter.find(std::string("*.") + format + ")") != std::string::npos;
    EXPECT_EQ(listed, installed.contains(format)) << format << " in " << filter;
  }
  for (const char* always : {"*.bmp", "*.jpg", "*.jpeg", "*.tif ", "*.tiff", "*.webp"})
    EXPECT_NE(filter.find(always), std::string::npos) << always;
  EXPECT_EQ(filter.find("*.tif "), filter.rfind("*.tif ")) << "listed twice in " << filter;
  EXPECT_EQ(filter.find("svg"), std::string::npos);
}

}  // namespace
}  // namespace ink
