// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../document/FileTestSupport.h"
#include "document/PictureFile.h"
#include "cli/BatchTool.h"
#include "filters/FilterTestSupport.h"
#include "effects/Operations.h"
#include "support/PictureBytes.h"
#include "support/SurfaceCompare.h"
#include "surface/QtImage.h"

namespace ink {
namespace {

// A value each operation that takes one accepts.
const std::map<std::string, std::string> SampleValues = {{"brightness", "73"},
                                                         {"pixelate", "5"},
                                                         {"circular", "3"},
                                                         {"replace-colour", "120,80,100"},
                                                         {"lighting", "12,9,60,8"}};

// What one run of the tool leaves behind, whether it ran inside the test program through run() or
// as a process of its own through RunTool().
struct Outcome {
  int status;
  std::string out, err;
};

// Each test gets its own temporary folder with the same noise picture saved as in.bmp. At 37
// pixels a row takes 111 bytes, which a 24-bit BMP pads to 112, so the padding is exercised too.
// The order of the members matters: input is built by path(), which needs dir.
struct BatchTool : ::testing::Test {
  QTemporaryDir dir;
  Surface picture = NoisePicture(37, 23, 5);
  std::string input = path("in.bmp");

  void SetUp() override { ASSERT_EQ(SaveBitmap24(picture, input), ""); }
  std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
  // Runs the tool inside the test program and catches both of its streams as text, so messages can
  // be compared without starting a process.
  Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = RunBatchTool(args, out, err, false);
    return {status, out.str(), err.str()};
  }
  bool exists(const std::string& file) const { return QFileInfo::exists(QString::fromStdString(file)); }
};

// Counts line ends, not lines of text: a message without a closing newline counts as 0, so a
// result of 1 also proves that the message was finished.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The same operation through the menu command, on an editor as the program starts it.
Surface ThroughTheMenu(const Operation& op, const Surface& picture, const std::string& value) {
  FakePlatform platform;
  Editor editor(platform);
  editor.canvas.setPicture(picture);
  // An operation with a batchRun takes the value directly. The others run their menu command, with
  // the value given beforehand as the answer to its input question.
  if (op.batchRun) {
    op.batchRun(editor, value);
  } else {
    if (op.value) platform.answerInput(value);
    editor.run(op.command);
  }
  return editor.canvas.image();
}

// Compares the tool's written file with ThroughTheMenu() for each operation that has a batch name.
// A new operation that takes a value fails here until SampleValues holds one for it.
TEST_F(BatchTool, EachOperationGivesThePixelsOfItsMenuCommand) {
  int operations = 0;
  for (const Operation& op : Operations()) {
    if (op.batchName.empty()) continue;
    std::string name(op.batchName), value;
    if (op.value) {
      ASSERT_TRUE(SampleValues.count(name)) << "give " << name << " a sample value";
      value = SampleValues.at(name);
    }
    std::string output = path("out.bmp");
    Outcome outcome = run({input, output, op.value ? name + "=" + value : name});
    ASSERT_EQ(outcome.status, BatchOk) << name << ": " << outcome.err;
    EXPECT_EQ(outcome.err, "") << name;
    LoadedPicture written = LoadPicture(output);
    ASSERT_TRUE(written.ok()) << name << ": " << written.error;
    Surface expected = ThroughTheMenu(op, picture, value);
    EXPECT_TRUE(SameSurface(expected, written.picture)) << name;
    ++operations;
  }
  // Keeps the test from passing when the loop has skipped nearly everything, for instance because
  // the batch names were lost.
  EXPECT_GE(operations, 15);
}

// A picture the tool reads whole (an interlaced PNG file) is worked in its
// own pixels: runs of band work, the commands between them and the diffuse
// filters' in-place form give the menu commands' pixels, run in order on one
// editor.
TEST_F(BatchTool, APictureReadWholeGivesThePixelsOfTheMenuCommandsInOrder) {
  const std::string interlaced = path("in.png"), output = path("out.bmp");
  ASSERT_TRUE(WriteInterlacedPng(interlaced, picture));
  // Operations that need the whole picture, such as rotate and diffuse, stand between ones that
  // can run in bands, so the tool has to change from one way of working to the other and back
  // within a chain.
  const std::vector<std::vector<std::string>> chains = {
      {"blur", "invert", "rotate", "sharpen", "flip-vertical", "emboss", "diffuse", "wave", "flip-horizontal",
       "blur-more", "replace-individual-colour", "diffuse-more"},
      {"flip-vertical", "blur", "hammered", "grey-scale", "flip-vertical"},
  };
  for (const std::vector<std::string>& chain : chains) {
    std::vector<std::string> args = {interlaced, output};
    args.insert(args.end(), chain.begin(), chain.end());
    const Outcome outcome = run(args);
    ASSERT_EQ(outcome.status, BatchOk) << outcome.err;
    // One editor serves the whole chain, so each command starts from the picture the one before it
    // left. None of these operations takes a value, so no answers are prepared. Neither side is
    // given colours, so both use their starting ones.
    FakePlatform platform;
    Editor editor(platform);
    editor.canvas.setPicture(picture);
    for (const std::string& name : chain) editor.run(FindBatchOperation(name)->command);
    LoadedPicture written = LoadPicture(output);
    ASSERT_TRUE(written.ok()) << written.error;
    EXPECT_TRUE(SameSurface(editor.canvas.image(), written.picture)) << chain.front() << " ...";
  }
}

TEST_F(BatchTool, OperationsRunInOrderWithTheGivenColours) {
  Surface dotted(6, 5, White);
  dotted.setPixel(2, 2, Black);
  // Overwrites the noise picture that SetUp() saved under this name.
  ASSERT_EQ(SaveBitmap24(dotted, input), "");
  std::string output = path("out.bmp");
  // A colour follows its option as the next argument or after "=".
  for (const std::vector<std::string>& colours :
       std::vector<std::vector<std::string>>{{"--left-colour", "#000000", "--right-colour", "#ff8000"},
                                             {"--left-colour=#000000", "--right-colour=#ff8000"}}) {
    std::vector<std::string> args = colours;
    args.insert(args.end(), {input, output, "replace-individual-colour", "invert"});
    ASSERT_EQ(run(args).status, BatchOk) << colours[0];
    Surface result = LoadPicture(output).picture;
    // The black dot is the left colour, so it first becomes 255, 128, 0 and the inversion then
    // gives 63, 64, 192. With invert run first the dot would be 192, 192, 192, no longer the left
    // colour, and would not be replaced.
    EXPECT_EQ(result.pixel(2, 2), Rgb(255 ^ 192, 128 ^ 192, 0 ^ 192)) << colours[0];  // orange, then inverted
    // White is not the left colour, so only the inversion reaches it: 255 ^ 192 = 63.
    EXPECT_EQ(result.pixel(0, 0), Rgb(63, 63, 63)) << colours[0];
  }
}

// A value the operation refuses does not fail the run: the status stays BatchOk, one line reports
// it and the picture is written as it was read.
TEST_F(BatchTool, ARejectedValueLeavesThePictureAndStillWritesIt) {
  for (const char* step :
       {"brightness=201", "brightness=-1", "pixelate=0", "pixelate=11", "pixelate=0.4", "circular=", "pixelate=abc"}) {
    std::string output = path("out.bmp");
    // Without this a file left by the previous step could pass for the output of this one.
    QFile::remove(QString::fromStdString(output));
    Outcome outcome = run({input, output, step});
    EXPECT_EQ(outcome.status, BatchOk) << step;
    EXPECT_NE(outcome.err.find("rejected"), std::string::npos) << step;
    EXPECT_EQ(Lines(outcome.err), 1) << step;
    EXPECT_TRUE(SameSurface(picture, LoadPicture(output).picture)) << step;
  }
}

TEST_F(BatchTool, ErrorsGiveOneLineAndStatus2AndWriteNothing) {
  // Has the name of a picture but text as its content, so reading it must fail on what is inside
  // and not on the file's name.
  QFile text(dir.filePath("notes.bmp"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("plain text");
  text.close();
  std::string output = path("out.bmp");
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // The cases cover faulty operations, missing arguments, faulty options and files that cannot be
  // read or written. The last one gives an existing folder as the output.
  for (const Case& c : std::vector<Case>{{{input, output, "blurr"}, "unknown operation"},
                                         {{input, output, "blur", "sharpen=2"}, "takes no value"},
                                         {{input, output, "brightness"}, "needs a value"},
                                         {{input, output}, "no OPERATION"},
                                         {{input}, "missing"},
                                         {{}, "missing"},
                                         {{"--left-colour", "red", input, output, "blur"}, "not a colour"},
                                         {{"--left-colour=red", input, output, "blur"}, "not a colour"},
                                         {{"--right-colour=", input, output, "blur"}, "not a colour"},
                                         {{"--paper=#FFFFFF", input, output, "blur"}, "unknown option --paper"},
                                         {{"--paper", input, output, "blur"}, "unknown option"},
                                         {{path("missing.bmp"), output, "blur"}, "cannot read"},
                                         {{text.fileName().toStdString(), output, "blur"}, "cannot read"},
                                         {{input, path("no-such-folder/out.bmp"), "blur"}, "cannot write"},
                                         {{input, dir.path().toStdString(), "blur"}, "cannot write"}}) {
    Outcome outcome = run(c.args);
    EXPECT_EQ(outcome.status, BatchError) << c.says;
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
    EXPECT_EQ(Lines(outcome.err), 1) << outcome.err;
    EXPECT_FALSE(exists(output)) << c.says;
  }
  // The loop only looks for out.bmp; this count also notices a file left in the folder under
  // another visible name.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // the input and the text file only
}

TEST_F(BatchTool, HelpListsEveryOperation) {
  Outcome outcome = run({"--help"});
  EXPECT_EQ(outcome.status, BatchOk);
  for (const Operation& op : Operations()) {
    if (op.batchName.empty()) continue;
    // The two spaces are the indent of a listed entry, so a name merely mentioned in a sentence
    // does not satisfy the check.
    EXPECT_NE(outcome.out.find("  " + std::string(op.batchName)), std::string::npos) << op.batchName;
  }
  EXPECT_NE(outcome.out.find("brightness=V"), std::string::npos);
}

// The manual page names every operation (and a value's "=") in bold, as the help does.
TEST(BatchToolManual, NamesEveryOperation) {
  // The manual page is read from the source tree, so whoever starts the tests has to set this
  // variable.
  const char* source = std::getenv("INKPANEL_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  QFile page(QString::fromLocal8Bit(source) + "/man/inkpanel-filter.1.in");
  ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text));
  std::set<std::string> bold;  // the words of the .B, .BR and .BI lines
  for (QString line : QString::fromUtf8(page.readAll()).split('\n')) {
    if (!line.startsWith(".B")) continue;
    // The page's source writes a hyphen as \-, and quotes and commas may touch a word. With these
    // replaced, a line such as .BR blur\-more, gives the words .BR and blur-more.
    line.replace("\\-", "-").replace('"', ' ').replace(',', ' ');
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts)) bold.insert(word.toStdString());
  }
  for (const Operation& op : Operations()) {
    if (op.batchName.empty()) continue;
    // An operation with a value must stand in the page with its equals sign, as in brightness=,
    // while the value itself is a separate word.
    const std::string name = std::string(op.batchName) + (op.value ? "=" : "");
    EXPECT_TRUE(bold.count(name)) << name;
  }
}

// The real executable, beside this test program.
std::string ToolPath() {
  // The link /proc/self/exe leads to the running test program, so the tool is found whatever the
  // working directory is. This works on Linux only.
  return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath().toStdString() + "/inkpanel-filter";
}

// Runs the real executable and gives it up to two minutes, enough for the large picture at the end
// of these tests.
Outcome RunTool(const QStringList& args) {
  QProcess tool;
  tool.start(QString::fromStdString(ToolPath()), args);
  tool.waitForFinished(120000);
  return {tool.exitCode(), tool.readAllStandardOutput().toStdString(), tool.readAllStandardError().toStdString()};
}

TEST_F(BatchTool, TheExecutableReportsThroughItsExitStatus) {
  // Reports a tool that was not built as such, before its absence shows up as a puzzling exit
  // status.
  ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(ToolPath()))) << ToolPath();
  QString in = QString::fromStdString(input), out = dir.filePath("out.bmp");
  EXPECT_EQ(RunTool({in, out, "no-such-filter"}).status, BatchError);
  EXPECT_FALSE(exists(out.toStdString()));
  // The refused brightness accounts for the single line on the error stream; the embossed picture
  // is still written and the status stays BatchOk.
  Outcome done = RunTool({in, out, "emboss", "brightness=300"});
  EXPECT_EQ(done.status, BatchOk);
  EXPECT_EQ(Lines(done.err), 1);
  EXPECT_TRUE(exists(out.toStdString()));
}

// Formats other than BMP, JPEG, PNG, MNG, TIFF and WebP (PPM here) come
// through the decoder module beside the executable; a copy of the tool
// without its module says what is missing.
TEST_F(BatchTool, TheExecutableReadsOtherFormatsThroughItsDecoderModule) {
  QString ppm = dir.filePath("in.ppm"), fromPpm = dir.filePath("from-ppm.bmp"), fromBmp = dir.filePath("from-bmp.bmp");
  // PPM stores the pixels without loss, so the same operation on this file and on in.bmp has to
  // give equal pictures.
  ASSERT_TRUE(ToQImage(picture).save(ppm, "PPM"));
  Outcome done = RunTool({ppm, fromPpm, "emboss"});
  ASSERT_EQ(done.status, BatchOk) << done.err;
  ASSERT_EQ(RunTool({QString::fromStdString(input), fromBmp, "emboss"}).status, BatchOk);
  LoadedPicture a = LoadPicture(fromPpm.toStdString()), b = LoadPicture(fromBmp.toStdString());
  ASSERT_TRUE(a.ok() && b.ok()) << a.error << b.error;
  EXPECT_TRUE(a.picture.samePixels(b.picture));

  // A folder holding nothing but the copied tool, so that no decoder module lies beside it.
  QString alone = dir.filePath("alone");
  ASSERT_TRUE(QDir().mkdir(alone));
  ASSERT_TRUE(QFile::copy(QString::fromStdString(ToolPath()), alone + "/inkpanel-filter"));
  QProcess tool;
  QString out = dir.filePath("out.bmp");
  tool.start(alone + "/inkpanel-filter", {ppm, out, "invert"});
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), BatchError);
  EXPECT_NE(tool.readAllStandardError().toStdString().find("inkpanel-decoders.so"), std::string::npos);
  // BMP, JPEG (CMYK too), PNG, MNG, TIFF and WebP files need no module.
  QString jpeg = dir.filePath("in.jpg"), ownPng = dir.filePath("in.png"), tif = dir.filePath("in.tif"),
          webp = dir.filePath("in.webp");
  ASSERT_TRUE(ToQImage(picture).save(jpeg, "JPEG"));
  ASSERT_TRUE(ToQImage(picture).save(ownPng, "PNG"));
  ASSERT_TRUE(ToQImage(picture).save(tif, "TIFF"));
  ASSERT_TRUE(ToQImage(picture).save(webp, "WEBP", 100));
  QString cmyk = dir.filePath("in-cmyk.jpg"), mng = dir.filePath("in.mng");
  // The unnamed stream is destroyed at the end of the statement, which closes the file, so its
  // bytes are complete before the tool opens it.
  std::ofstream(cmyk.toStdString(), std::ios::binary) << CmykJpegBytes(picture);
  std::ofstream(mng.toStdString(), std::ios::binary) << MngBytes(picture);
  // The same lone copy of the tool reads each of these. One QProcess can serve all the runs
  // because each is waited for before the next start.
  for (const QString& own : {QString::fromStdString(input), jpeg, ownPng, cmyk, mng, tif, webp}) {
    tool.start(alone + "/inkpanel-filter", {own, out, "invert"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), BatchOk) << own.toStdString() << ": " << tool.readAllStandardError().toStdString();
  }
}

// OUTPUT is a JPEG file for .jpg and .jpeg, a PNG file for .png and a BMP
// file otherwise, on every road through the tool: bands, a vertical flip (left
// to the canvas for these formats), a last rotate and whole-picture filters.
TEST_F(BatchTool, TheOutputTakesTheFormatItsNameAsksFor) {
  ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(ToolPath()))) << ToolPath();
  const QString in = QString::fromStdString(input);
  for (const char* operation : {"blur", "flip-vertical", "rotate", "diffuse"}) {
    SCOPED_TRACE(operation);
    // The ending in capitals checks that the format is chosen without regard to case.
    const QString bmp = dir.filePath("out.bmp"), png = dir.filePath("out.PNG"), jpeg = dir.filePath("out.jpeg");
    for (const QString& out : {bmp, png, jpeg})
      ASSERT_EQ(RunTool({in, out, operation}).status, BatchOk) << out.toStdString();
    // Returns the first bytes of a file, or nothing when it cannot be opened, so a missing output
    // fails the comparison below. The signature shows the real format, which the name alone would
    // not.
    auto start = [](const QString& file, int bytes) {
      QFile f(file);
      return f.open(QIODevice::ReadOnly) ? f.read(bytes) : QByteArray();
    };
    EXPECT_EQ(start(bmp, 2), "BM");
    EXPECT_EQ(start(png, 4), "\x89PNG");
    EXPECT_EQ(start(jpeg, 3), "\xFF\xD8\xFF");
    LoadedPicture fromBmp = LoadPicture(bmp.toStdString()), fromPng = LoadPicture(png.toStdString()),
                  fromJpeg = LoadPicture(jpeg.toStdString());
    ASSERT_TRUE(fromBmp.ok() && fromPng.ok() && fromJpeg.ok()) << fromPng.error << fromJpeg.error;
    // PNG is lossless and must match the BMP pixel for pixel. JPEG changes the colours a little,
    // so only its size is compared.
    EXPECT_TRUE(SameSurface(fromBmp.picture, fromPng.picture));
    EXPECT_EQ(fromJpeg.picture.width(), fromBmp.picture.width());
    EXPECT_EQ(fromJpeg.picture.height(), fromBmp.picture.height());
  }
}

// A picture of 8000 x 8000 pixels goes through the tool; written and checked
// row by row, so this test holds no picture of that size itself.
TEST_F(BatchTool, AnEightThousandPixelSquareIsBlurred) {
  constexpr int Side = 8000;
  const int rowBytes = Side * 3;  // a multiple of 4: no padding
  QString in = dir.filePath("big.bmp"), out = dir.filePath("blurred.bmp");
  {
    ASSERT_EQ(SaveBitmap24(Surface(1, 1), in.toStdString()), "");  // a valid header to resize
    // The file lives in a block of its own, so it is closed and its buffered bytes are written out
    // before the tool reads it.
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray header = file.read(54);
    // Writes a header field with the low byte first, as BMP stores it: 8000 is 0x1F40 and becomes
    // 40 1F 00 00.
    auto put = [&](int at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) header[at + i] = static_cast<char>(v >> (8 * i));
    };
    // The size fields have to fit the new width and height: 24000 bytes a row times 8000 rows is
    // 192000000 bytes of pixels, and 192000054 with the 54 bytes of header.
    put(2, 54 + static_cast<std::uint32_t>(rowBytes) * Side);
    put(18, Side);
    put(22, Side);
    put(34, static_cast<std::uint32_t>(rowBytes) * Side);
    // Drops the one-pixel picture. Changing the size does not move the position, which stands at
    // 54 after the read, so the header needs the seek to land at the start.
    file.resize(0);
    file.seek(0);
    file.write(header);
    // Grey everywhere, one black pixel at (4000, 4000) (rows are stored bottom first).
    QByteArray grey(rowBytes, static_cast<char>(90)), dotted = grey;
    dotted[4000 * 3] = dotted[4000 * 3 + 1] = dotted[4000 * 3 + 2] = 0;
    // Picture row y is stored at place 7999 - y, so the dotted row 4000 is the one written at
    // place 3999.
    for (int stored = 0; stored < Side; ++stored) file.write(Side - 1 - stored == 4000 ? dotted : grey);
  }
  Outcome outcome = RunTool({in, out, "blur"});
  ASSERT_EQ(outcome.status, BatchOk) << outcome.err;
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.size(), 54 + static_cast<qint64>(rowBytes) * Side);
  auto pixel = [&](int x, int y) {
    // Finds one pixel without loading the picture. For (4000, 4000) the offset is 54 + 3999 x
    // 24000 + 12000 = 95988054.
    file.seek(54 + static_cast<qint64>(Side - 1 - y) * rowBytes + 3 * x);
    QByteArray bgr = file.read(3);
    // BMP stores blue, green and red in that order. The casts keep bytes above 127 from turning
    // negative where char is signed.
    return Rgb(static_cast<unsigned char>(bgr[2]), static_cast<unsigned char>(bgr[1]),
               static_cast<unsigned char>(bgr[0]));
  };
  ColourValue near = Rgb(80, 80, 80);  // (8 x 90) / 9
  EXPECT_EQ(pixel(4000, 4000), near);
  EXPECT_EQ(pixel(3999, 3999), near);
  EXPECT_EQ(pixel(4001, 4001), near);
  // The blur averages 3 x 3 pixels, so the dot reaches columns 3999 to 4001. Column 3998 is two
  // away and keeps its grey.
  EXPECT_EQ(pixel(3998, 4000), Rgb(90, 90, 90));
  // The corners have fewer neighbours, yet must keep the plain grey: nothing from outside the
  // picture may darken them.
  EXPECT_EQ(pixel(0, 0), Rgb(90, 90, 90));
  EXPECT_EQ(pixel(Side - 1, Side - 1), Rgb(90, 90, 90));
}

}  // namespace
}  // namespace ink
