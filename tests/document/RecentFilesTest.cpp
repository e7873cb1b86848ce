// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "FileTestSupport.h"
#include "app/QtPlatform.h"
#include "core/Editor.h"
#include "core/RecentFiles.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"

namespace ink {
namespace {

// Drives the recent-files menu through the editor and compares the captions it shows with the
// paths kept as settings. The fixture tests write bitmaps to a folder, script the answer of the
// open dialog, run Open and read the visible entries in menu order. The last test uses the real
// settings store instead, and ends one editor before a second one reads the list back. Menu
// commands count from 0 and setting keys from 1, so the command RecentFile2 goes with the key
// RecentFile3.
std::vector<std::string> ShownEntries(Editor& editor) {
  std::vector<std::string> out;
  for (int k = 0; k < 6; ++k) {
    const auto& item = editor.menu.get(RecentFileCommand(k));
    if (item.visible) out.push_back(item.caption);
  }
  return out;
}

// The platform is declared before the editor because the editor is built on a reference to it.
class Recent : public ::testing::Test {
 protected:
  PictureFolder folder;
  FakePlatform platform;
  Editor editor{platform};

  std::string picture(const std::string& name) { return folder.writeBmp(name, PictureFolder::Pattern(6, 4)); }
  void open(const std::string& path) {
    // Queued first, because the dialog is answered while the command runs.
    platform.answerOpen(path);
    editor.run(Command::Open);
  }
};

TEST_F(Recent, AFirstRunShowsNoSeparatorAndNoEntries) {
  ShowRecentFiles(editor);
  EXPECT_FALSE(editor.menu.recentFilesSeparatorVisible);
  EXPECT_TRUE(ShownEntries(editor).empty());
}

TEST_F(Recent, OpeningFivePicturesShowsTheLastFourNewestFirst) {
  std::vector<std::string> paths;
  for (const char* name : {"A.bmp", "B.bmp", "C.bmp", "D.bmp", "E.bmp"}) paths.push_back(picture(name));
  for (const auto& path : paths) open(path);
  // A, the oldest of the five, has dropped out, which leaves E, D, C, B.
  const std::vector<std::string> expected{paths[4], paths[3], paths[2], paths[1]};
  EXPECT_EQ(ShownEntries(editor), expected);
  EXPECT_TRUE(editor.menu.recentFilesSeparatorVisible);
  EXPECT_EQ(platform.setting("Recent Files", "RecentFile1"), paths[4]);
  EXPECT_EQ(platform.setting("Recent Files", "RecentFile4"), paths[1]);
  // The menu has six entries, but opening pictures fills four keys only.
  EXPECT_EQ(platform.setting("Recent Files", "RecentFile5"), "");

  // Reopening a listed path through the dialog neither adds nor moves it; nor does the newest.
  open(paths[1]);
  open(paths[4]);
  // Had reopening moved a path to the front, B and then E would have given E, B, D, C.
  EXPECT_EQ(ShownEntries(editor), expected);

  // Opening from the list loads the picture and keeps the order.
  editor.canvas.setPicture(Surface(3, 3, Black));
  platform.answerMessage(MessageAnswer::Discard);  // the black picture's changes
  editor.run(Command::RecentFile2);
  EXPECT_EQ(editor.panels[PanelFileName], "C.bmp");
  // The canvas held a 3 by 3 black picture just before, so a match with the 6 by 4 pattern proves
  // that the file was loaded.
  EXPECT_TRUE(SameSurface(PictureFolder::Pattern(6, 4), editor.canvas.image()));
  EXPECT_EQ(ShownEntries(editor), expected);

  // Paths are compared exactly: another letter case is another entry.
  const std::string lower = picture("e.bmp");
  open(lower);
  // The new entry pushes B off the end: e, E, D, C.
  EXPECT_EQ(ShownEntries(editor), (std::vector<std::string>{lower, paths[4], paths[3], paths[2]}));
}

TEST_F(Recent, AnEntryThatNoLongerOpensSaysSoAndStaysListed) {
  const std::string gone = picture("gone.bmp");
  open(gone);
  std::filesystem::remove(gone);
  editor.canvas.setPicture(PictureFolder::Pattern(5, 5));
  const auto panels = editor.panels;
  // Answers are queued in the order the boxes come: first the question about the unsaved 5 by 5
  // picture, then the error box.
  platform.answerMessage(MessageAnswer::Discard);
  platform.answerMessage(MessageAnswer::Ok);
  editor.run(Command::RecentFile0);
  const auto* box = platform.last("message");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "That File no longer exits");
  EXPECT_EQ(box->title, "File Error");
  EXPECT_EQ(box->icon, MessageIcon::Error);
  EXPECT_TRUE(SameSurface(PictureFolder::Pattern(5, 5), editor.canvas.image()));
  EXPECT_EQ(editor.panels, panels);
  EXPECT_EQ(ShownEntries(editor), std::vector<std::string>{gone});
}

// Keys past the fourth, which the program never writes, show in the last two
// entries; an Open still shifts only the program's own four keys.
TEST_F(Recent, KeysWrittenByOthersShowInTheLastTwoEntries) {
  // One key more than the menu has entries, so the seventh path must not show.
  for (int i = 1; i <= 7; ++i)
    platform.settings["Recent Files/RecentFile" + std::to_string(i)] = "/p/" + std::to_string(i) + ".bmp";
  ShowRecentFiles(editor);
  EXPECT_EQ(ShownEntries(editor),
            (std::vector<std::string>{"/p/1.bmp", "/p/2.bmp", "/p/3.bmp", "/p/4.bmp", "/p/5.bmp", "/p/6.bmp"}));
  const std::string newest = picture("N.bmp");
  open(newest);
  // The first four keys shift from 1, 2, 3, 4 to N, 1, 2, 3. Path 4 is dropped rather than pushed
  // into the fifth key, so 5 and 6 keep their places.
  EXPECT_EQ(ShownEntries(editor),
            (std::vector<std::string>{newest, "/p/1.bmp", "/p/2.bmp", "/p/3.bmp", "/p/5.bmp", "/p/6.bmp"}));
  EXPECT_EQ(platform.setting("Recent Files", "RecentFile5"), "/p/5.bmp");
}

TEST_F(Recent, EntriesShownOnceStayShownForTheRun) {
  open(picture("A.bmp"));
  platform.settings.clear();
  ShowRecentFiles(editor);
  EXPECT_EQ(ShownEntries(editor).size(), 1u);
  EXPECT_TRUE(editor.menu.recentFilesSeparatorVisible);
}

// The real settings store, pointed at a private folder: never the person's own settings.
TEST(RecentSettings, TheListOutlivesTheRunInTheSettingsStore) {
  QTemporaryDir home;
  // Must come before the platform is made: a changed path has no effect on QSettings objects that
  // already exist.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
  {
    QtPlatform platform;
    Editor editor(platform);
    // The second C finds itself listed and changes nothing, so the list stays E, D, C, B. None of
    // these files needs to exist, as paths are only recorded here.
    for (const char* path : {"/p/A.bmp", "/p/B.bmp", "/p/C.bmp", "/p/D.bmp", "/p/E.bmp", "/p/C.bmp"})
      AddRecentFile(editor, path);
  }
  QtPlatform platform;
  Editor editor(platform);
  ShowRecentFiles(editor);
  EXPECT_EQ(ShownEntries(editor), (std::vector<std::string>{"/p/E.bmp", "/p/D.bmp", "/p/C.bmp", "/p/B.bmp"}));

  // Reads the file directly, to check the stored keys apart from the code that wrote them.
  QSettings store(home.path() + "/Daubwell V2/Daubwell V2.conf", QSettings::IniFormat);
  store.beginGroup("Recent Files");
  EXPECT_EQ(store.childKeys(), (QStringList{"RecentFile1", "RecentFile2", "RecentFile3", "RecentFile4"}));
  EXPECT_EQ(store.value("RecentFile1").toString(), "/p/E.bmp");
}

}  // namespace
}  // namespace ink
