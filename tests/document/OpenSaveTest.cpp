// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <QBuffer>
#include <QImageReader>

#include "FileTestSupport.h"
#include "core/Editor.h"
#include "document/UnsavedChanges.h"
#include "core/RecentFiles.h"
#include "document/OpenSaveCommands.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

// Drives Open and Save through the editor's commands against real files in a temporary folder,
// with a fake platform answering the dialogs and message boxes. A typical test writes its files,
// queues the answers, runs the command, then compares the canvas, panels, undo slots, recent-file
// entries or the bytes on disk. Answers have to be queued before the command that asks for them,
// because the results are checked as soon as the call returns. The fixture is built anew for each
// test, so no canvas, queued answer or file carries over.
class OpenSave : public ::testing::Test {
 protected:
  PictureFolder folder;
  FakePlatform platform;
  // Built from platform, which therefore has to be declared above it: members are constructed in
  // order of declaration and destroyed in reverse, so the editor also goes first.
  Editor editor{platform};

  // A file that will be refused brings a message box as well; the caller queues the answer to that
  // box before calling this.
  void open(const std::string& path) {
    platform.answerOpen(path);
    editor.run(Command::Open);
  }
  // If the path already exists the overwrite question follows the dialog, so the caller queues Yes
  // or No beforehand.
  void save(const std::string& path) {
    platform.answerSave(path);
    editor.run(Command::Save);
  }
  std::string entry(int k) { return editor.menu.get(RecentFileCommand(k)).caption; }
  // Hidden entries are left out and the order is kept, so two results are equal only when the same
  // paths are shown in the same places.
  std::vector<std::string> shownEntries() {
    std::vector<std::string> out;
    for (int k = 0; k < 6; ++k)
      if (editor.menu.get(RecentFileCommand(k)).visible) out.push_back(entry(k));
    return out;
  }
  // Compares every slot, not just the newest: a single slot left over from an earlier picture
  // makes this false.
  bool undoHistoryIs(const Surface& picture) {
    for (auto& slot : editor.document.undoSnapshots)
      if (!slot.samePixels(picture)) return false;
    return true;
  }
};

TEST_F(OpenSave, OpensBmpJpegAndPngAtTheirOwnSize) {
  const Surface picture = PictureFolder::Pattern(40, 30);
  // JPEG loses detail, so for an inexact case only the red of one pixel is compared. At (20, 15)
  // the pattern's red is 20 * 7 = 140, and 116 to 164 is accepted.
  struct Case {
    std::string path;
    bool exact;
  };
  const Case cases[] = {{folder.writeBmp("cat.bmp", picture), true},
                        {folder.writeAs("cat.jpg", picture, "JPG"), false},
                        {folder.writeAs("cat.png", picture, "PNG"), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    open(c.path);
    ASSERT_EQ(editor.canvas.width(), 40);
    ASSERT_EQ(editor.canvas.height(), 30);
    if (c.exact)
      EXPECT_TRUE(SameSurface(picture, editor.canvas.image()));
    else
      EXPECT_NEAR(RedOf(editor.canvas.image().pixel(20, 15)), RedOf(picture.pixel(20, 15)), 24);
    EXPECT_EQ(editor.panels[PanelFileName], FileNameOf(c.path));
    EXPECT_EQ(editor.panels[PanelFileName], FileNameOf(c.path));
    // The panel shows 4 less than the canvas each way, so 40 x 30 reads 36,26, while the ruler
    // below is 2 wider than the picture.
    EXPECT_EQ(editor.panels[PanelSize], "36,26");
    EXPECT_EQ(editor.shell.rulers.horizontal.width, 42);
    EXPECT_TRUE(undoHistoryIs(editor.canvas.image()));
    // The picture just opened moves to the top of the recent files, so each round finds its own
    // path at entry 0.
    EXPECT_EQ(entry(0), c.path);
  }
  const auto* asked = platform.last("open");
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->title, "Open a Picture File");
  // "All Pictures" comes first (so it is preselected) and names every kind
  // the loader reads; the JPEG and bitmap entries follow it.
  EXPECT_EQ(asked->text.rfind("All Pictures (", 0), 0u) << asked->text;
  // Filters are separated by two semicolons; cutting at the first pair keeps the later JPEG,
  // bitmap and PNG filters from satisfying the search.
  const std::string all = asked->text.substr(0, asked->text.find(";;"));
  // The space added to each kind marks where the pattern ends: without it "*.tif" would be found
  // inside "*.tiff".
  for (const char* kind :
       {"*.bmp", "*.BMP", "*.jpg", "*.JPG", "*.jpeg", "*.png", "*.gif", "*.tif", "*.webp", "*.mng", "*.jng"})
    EXPECT_NE(all.find(std::string(kind) + " "), std::string::npos) << kind;
  EXPECT_LT(asked->text.find(";;JPEG Files (*.JPG"), asked->text.find(";;Bitmap Picture (*.BMP"));
  EXPECT_NE(asked->text.find(";;PNG Files (*.png"), std::string::npos);
}

// Every format the installed image decoders read is offered by "All Pictures",
// but SVG drawings (Qt's SVG plug-in comes with many desktops), which are not opened.
TEST_F(OpenSave, AllPicturesOffersEveryKindTheDecodersRead) {
  // The dialog is cancelled because only the filter text it was given matters here.
  platform.answerOpen(std::nullopt);
  editor.run(Command::Open);
  const std::string text = platform.last("open")->text;
  const std::string all = text.substr(0, text.find(";;"));
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    // Lower case matches the patterns looked for, and the trailing space keeps "*.svg" from
    // matching "*.svgz".
    const std::string kind = "*." + format.toLower().toStdString() + " ";
    if (format == "svg" || format == "svgz")
      EXPECT_EQ(all.find(kind), std::string::npos) << format.toStdString();
    else
      EXPECT_NE(all.find(kind), std::string::npos) << format.toStdString();
  }
}

// Opening puts the new picture into every undo slot, so Undo has nothing older to go back to.
TEST_F(OpenSave, UndoRightAfterOpenShowsTheOpenedPicture) {
  const Surface picture = PictureFolder::Pattern(12, 9);
  open(folder.writeBmp("a.bmp", picture));
  editor.run(Command::Undo);
  EXPECT_TRUE(SameSurface(picture, editor.canvas.image()));
}

// The first open and save give both dialogs a path that a cancelled one could wrongly use again.
TEST_F(OpenSave, ACancelledDialogDoesNothingWhateverAnEarlierUseChose) {
  const std::string first = folder.writeBmp("first.bmp", PictureFolder::Pattern(10, 10));
  open(first);
  save(folder.path("saved.bmp"));
  // The pattern has Rgb(7, 11, 10) here, so black makes the canvas differ from saved.bmp. The
  // check on that file further down relies on this difference to tell that the cancelled Save
  // wrote nothing.
  editor.canvas.image().setPixel(1, 1, Black);
  const Surface before = editor.canvas.image();
  MarkPictureUnchanged(editor);  // Open asks nothing first

  platform.answerOpen(std::nullopt);
  editor.run(Command::Open);
  platform.answerSave(std::nullopt);
  editor.run(Command::Save);
  EXPECT_TRUE(SameSurface(before, editor.canvas.image()));
  EXPECT_FALSE(LoadPicture(folder.path("saved.bmp")).picture.samePixels(before));
  EXPECT_EQ(platform.count("message"), 0);
}

TEST_F(OpenSave, SaveThenReopenGivesTheSamePixelsIncludingWhatWasDrawn) {
  open(folder.writeBmp("in.bmp", PictureFolder::Pattern(33, 17)));  // odd width: padded rows
  // The pattern's colour here is Rgb(35, 66, 55), so a save that wrote the opened file's pixels
  // instead of the canvas would show.
  editor.canvas.image().setPixel(5, 6, Rgb(1, 2, 3));
  const Surface drawn = editor.canvas.image();
  save(folder.path("out.bmp"));
  EXPECT_EQ(platform.count("message"), 0);
  open(folder.path("out.bmp"));
  EXPECT_TRUE(SameSurface(drawn, editor.canvas.image()));
  const auto* asked = platform.last("save");
  EXPECT_EQ(asked->title, "Save Current Picture File");
  EXPECT_EQ(asked->text.rfind("Bitmap Files (*.BMP", 0), 0u) << asked->text;
}

// The name's extension says what the file is: JPEG for .jpg and .jpeg, PNG
// for .png, in any letter case, and a 24-bit BMP for every other name. Each
// opens again as the picture saved (JPEG within its loss), and the file name
// panel names the saved file.
TEST_F(OpenSave, SaveWritesTheFormatTheNameAsksFor) {
  struct Case {
    const char* name;
    std::string magic;
    bool exact;
  };
  // The last cases pin down what counts as an extension: "jpg" has no dot, and "out.jpg.bak" ends
  // in .bak, so both become bitmaps. A .gif name gives a bitmap too, although GIF files can be
  // opened. No name is repeated, but out.png and out.PNG differ just in case, so a file system
  // that ignores case would bring up the overwrite question.
  const Case cases[] = {{"out.jpg", "\xFF\xD8\xFF", false},
                        {"OUT.JPEG", "\xFF\xD8\xFF", false},
                        {"out.png", "\x89PNG\r\n", true},
                        {"out.PNG", "\x89PNG\r\n", true},
                        {"out.bmp", "BM", true},
                        {"out.gif", "BM", true},
                        {"jpg", "BM", true},
                        {"out.jpg.bak", "BM", true}};
  const Surface picture = PictureFolder::Pattern(33, 17);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The round before left its saved file on the canvas, perhaps a lossy JPEG, so the exact
    // picture is loaded again first.
    open(folder.writeBmp("in.bmp", picture));
    save(folder.path(c.name));
    EXPECT_EQ(platform.count("message"), 0);
    EXPECT_EQ(editor.panels[PanelFileName], c.name);
    EXPECT_EQ(PictureFolder::readBytes(folder.path(c.name)).substr(0, c.magic.size()), c.magic);
    // A bitmap saved under the name out.gif has to open here, so the loader must go by the
    // contents and not trust the name.
    open(folder.path(c.name));
    ASSERT_EQ(editor.canvas.width(), 33);
    ASSERT_EQ(editor.canvas.height(), 17);
    if (c.exact) {
      EXPECT_TRUE(SameSurface(picture, editor.canvas.image()));
    } else {
      // Quality 92: the colours stay close to the picture's.
      double error = 0;
      for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 33; ++x) {
          ColourValue a = picture.pixel(x, y), b = editor.canvas.image().pixel(x, y);
          error += std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) + std::abs(BlueOf(a) - BlueOf(b));
        }
      // The mean is taken over 33 * 17 * 3 = 1683 colour values, so the summed error must stay
      // below 10098. Single pixels may be further off, which a limit for each pixel would not
      // allow.
      EXPECT_LT(error / (33 * 17 * 3), 6.0);
    }
  }
  const auto* asked = platform.last("save");
  EXPECT_EQ(asked->text, "Bitmap Files (*.BMP *.bmp);;JPEG Files (*.JPG *.jpg *.JPEG *.jpeg);;PNG Files (*.png *.PNG)");
}

TEST_F(OpenSave, OverwritingAsksFirstAndNoLeavesTheFileByteForByte) {
  // The old contents do not begin with BM, so the first two bytes are enough to tell later that
  // the file was replaced.
  const std::string target = folder.writeBytes("old.bmp", "not really a picture, but precious");
  platform.answerMessage(MessageAnswer::No);
  save(target);
  EXPECT_EQ(PictureFolder::readBytes(target), "not really a picture, but precious");
  const auto* asked = platform.last("message");
  ASSERT_NE(asked, nullptr);
  EXPECT_EQ(asked->text, "That File Already Exists, Overwright");
  EXPECT_EQ(asked->title, "Are you Sure");

  platform.answerMessage(MessageAnswer::Yes);
  save(target);
  EXPECT_EQ(PictureFolder::readBytes(target).substr(0, 2), "BM");
}

TEST_F(OpenSave, AFailedSaveSaysSoAndLeavesTheFolderAsItWas) {
  // A folder that cannot be written to: as root every folder can, so use one no file may be made in.
  const bool root = geteuid() == 0;
  std::string lockedFolder = root ? "/proc" : folder.path("locked");
  std::string existing;
  if (!root) {
    std::filesystem::create_directory(lockedFolder);
    existing = lockedFolder + "/kept.bmp";
    // The unnamed stream closes at the end of this statement. The file has to be made before the
    // chmod below, which stops new files in the folder.
    std::ofstream(existing) << "kept";
    chmod(lockedFolder.c_str(), 0555);
  }
  platform.answerMessage(MessageAnswer::Ok);
  save(lockedFolder + "/new.bmp");
  EXPECT_FALSE(std::filesystem::exists(lockedFolder + "/new.bmp"));
  if (!root) {
    platform.answerMessage(MessageAnswer::Yes);
    platform.answerMessage(MessageAnswer::Ok);
    // kept.bmp itself can still be written to; it is the folder that takes no new file. The save
    // is expected to fail all the same and must not write over the old file in place.
    save(existing);
    EXPECT_EQ(PictureFolder::readBytes(existing), "kept");
    // Writing is allowed again so that the temporary folder can be removed with its contents.
    chmod(lockedFolder.c_str(), 0755);
  }
  // A path that is a folder.
  platform.answerMessage(MessageAnswer::Yes);
  // The folder exists, so the overwrite question comes first and takes the Yes; this Ok closes the
  // error box after it.
  platform.answerMessage(MessageAnswer::Ok);
  save(folder.path(""));
  int fileErrors = 0;
  for (auto& asked : platform.asked) {
    if (asked.title != "File Error") continue;
    ++fileErrors;
    EXPECT_EQ(asked.icon, MessageIcon::Error);
    EXPECT_NE(asked.text.find("Cannot save"), std::string::npos) << asked.text;
  }
  // Overwrite questions were skipped by their title. As root the new file and the folder fail,
  // which makes 2; otherwise kept.bmp fails too, which makes 3.
  EXPECT_EQ(fileErrors, root ? 2 : 3);
  EXPECT_TRUE(platform.allAnswersUsed());
}

// Files that are not pictures, or damaged ones: each refused with a box that
// names the file and why, and nothing changes.
TEST_F(OpenSave, UnreadableFilesAreRefusedAndChangeNothing) {
  const std::string good = PictureFolder::readBytes(folder.writeBmp("good.bmp", PictureFolder::Pattern(20, 10)));
  // Writes a little-endian 32-bit value over a copy of the file, so good stays whole for the next
  // case. The cast to unsigned keeps the shifts plain for negative values: -20 becomes EC FF FF
  // FF. In a bitmap the width is at byte 18 and the height at byte 22.
  auto withInt32 = [](std::string s, std::size_t at, std::int32_t v) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    return s.replace(at, 4, bytes);
  };
  QByteArray jpeg;
  {
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ToQImage(PictureFolder::Pattern(64, 64)).save(&buffer, "JPG", 90);
  }
  const std::string jpegBytes(jpeg.constData(), static_cast<std::size_t>(jpeg.size()));
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The intact bitmap is 54 + 10 * 60 = 654 bytes, so the truncated one stops at 327, inside the
  // pixels. The cut JPEGs begin as good ones do, so a look at the first bytes would not be enough
  // to refuse them.
  const Case cases[] = {
      {"truncated.bmp", good.substr(0, good.size() / 2)},
      {"zero-width.bmp", withInt32(good, 18, 0)},
      {"zero-height.bmp", withInt32(good, 22, 0)},
      {"negative-width.bmp", withInt32(good, 18, -20)},
      {"huge.bmp", withInt32(withInt32(good, 18, 100000), 22, 100000)},
      {"empty.bmp", ""},
      {"text.bmp", "Just some words, not a picture.\n"},
      {"truncated.jpg", jpegBytes.substr(0, jpegBytes.size() * 2 / 3)},
      {"headeronly.jpg", jpegBytes.substr(0, 200)},
  };
  // A real picture goes in first, so that the canvas, panels, undo slots and recent files all hold
  // something a failed open could spoil.
  open(folder.writeBmp("before.bmp", PictureFolder::Pattern(7, 7)));
  const Surface before = editor.canvas.image();
  const auto panels = editor.panels;
  const auto recent = shownEntries();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.writeBytes(c.name, c.bytes);
    const int boxes = platform.count("message");
    platform.answerMessage(MessageAnswer::Ok);
    open(path);
    // Stops the test if no new box came, as last() would otherwise return the box of the case
    // before.
    ASSERT_EQ(platform.count("message"), boxes + 1);
    const auto* box = platform.last("message");
    EXPECT_EQ(box->title, "File Error");
    EXPECT_EQ(box->icon, MessageIcon::Error);
    EXPECT_NE(box->text.find(path), std::string::npos) << box->text;
    // The path alone would pass the check above; more than 16 further characters leave room for a
    // reason.
    EXPECT_GT(box->text.size(), path.size() + 16) << "says why: " << box->text;
    EXPECT_TRUE(SameSurface(before, editor.canvas.image()));
    EXPECT_EQ(editor.panels, panels);
    EXPECT_TRUE(undoHistoryIs(before));
    EXPECT_EQ(shownEntries(), recent);
  }
  platform.answerMessage(MessageAnswer::Ok);
  open(folder.path("missing.bmp"));
  EXPECT_NE(platform.last("message")->text.find("no such file"), std::string::npos);
}

TEST_F(OpenSave, APictureOverTheCanvasLimitIsRefusedAndOpenGoesOn) {
  // At 15 twips a pixel 2200 pixels are 33000 twips, over the limit of 32767; 2184 pixels, 32760
  // twips, would still fit.
  const std::string wide = folder.writeBmp("wide.bmp", Surface(2200, 10, Black));
  platform.answerMessage(MessageAnswer::Ok);
  open(wide);
  const auto* box = platform.last("message");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "The Picture is too large to load");
  EXPECT_EQ(box->title, "Memory Error");
  EXPECT_LE(editor.canvas.width() * 15, 32767);
  EXPECT_EQ(editor.canvas.image().pixel(0, 0), White);
  EXPECT_TRUE(undoHistoryIs(editor.canvas.image()));
  // Unlike a file that cannot be read, a picture that is merely too large still goes to the top of
  // the recent files.
  EXPECT_EQ(entry(0), wide);
}

TEST_F(OpenSave, APathGivenAtStartUpOpensAsOpenDoesAndIsListedInFull) {
  const std::string path = folder.writeBmp("start.bmp", PictureFolder::Pattern(9, 6));
  const auto cwd = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is put back right after the call. The
  // check between is an EXPECT, which lets that happen even when it fails.
  std::filesystem::current_path(std::filesystem::path(path).parent_path());
  EXPECT_TRUE(OpenPictureFile(editor, "./start.bmp"));
  std::filesystem::current_path(cwd);
  EXPECT_EQ(editor.panels[PanelFileName], "start.bmp");
  // The relative "./start.bmp" is listed by its full path, so the entry still works from another
  // working folder.
  EXPECT_EQ(entry(0), path);

  platform.answerMessage(MessageAnswer::Ok);
  EXPECT_FALSE(OpenPictureFile(editor, folder.path("nothing-here.bmp")));
  EXPECT_EQ(platform.last("message")->title, "File Error");
  EXPECT_EQ(editor.panels[PanelFileName], "start.bmp");
}

}  // namespace
}  // namespace ink
