// SPDX-License-Identifier: GPL-3.0-or-later
// The Preferences dialog's choices: kept in their own section of the
// settings file, off by default, and changed only by a confirmed dialog.
#include <gtest/gtest.h>

#include "core/Editor.h"
#include "core/Preferences.h"
#include "editor/Startup.h"
#include "support/FakePlatform.h"

namespace ink {
namespace {

// Follows the preferences between the settings store, the editor and the dialog. LoadPreferences
// and SavePreferences are first tried directly on the fake platform's settings map, whose keys
// read "Section/Key"; the last test then runs the start and the Preferences command as a whole.
// Dialog replies are functions queued before the command runs: each receives the current choices
// and returns the new ones, or nullopt for a cancel.
TEST(Preferences, AllOffAndFiveUndoStepsByDefault) {
  const Preferences p;
  EXPECT_EQ(p.undoDepth, 5);
  // Each switch carries a pointer to its member of Preferences, so this loop also covers switches
  // added to the list later.
  for (const PreferenceSwitch& s : PreferenceSwitches()) EXPECT_FALSE(p.*s.field) << s.key;
  FakePlatform platform;
  EXPECT_EQ(LoadPreferences(platform), Preferences{});
}

TEST(Preferences, SavedBesideTheRecentFilesAndReadBack) {
  FakePlatform platform;
  platform.settings["Recent Files/RecentFile1"] = "/pictures/a.bmp";
  Preferences p;
  p.undoDepth = 120;
  p.placeBalloonsFreely = true;
  p.rememberLettering = true;
  SavePreferences(platform, p);
  EXPECT_EQ(platform.settings["Preferences/UndoDepth"], "120");
  EXPECT_EQ(platform.settings["Preferences/PlaceBalloonsFreely"], "1");
  EXPECT_EQ(platform.settings["Preferences/JoinBrushDabs"], "0");
  // Saving must leave the other sections of the settings as they were.
  EXPECT_EQ(platform.settings["Recent Files/RecentFile1"], "/pictures/a.bmp");
  EXPECT_EQ(LoadPreferences(platform), p);
  // Every switch has a key of its own.
  for (const PreferenceSwitch& s : PreferenceSwitches())
    EXPECT_TRUE(platform.settings.count("Preferences/" + std::string(s.key)));
}

TEST(Preferences, ADepthOutOfRangeOrNotANumberIsMended) {
  struct Case {
    const char* stored;
    int depth;
  } cases[] = {{"4", 5}, {"501", 500}, {"77", 77}, {"abc", 5}, {"12x", 5}, {"", 5}, {"-3", 5}};
  // A number outside 5 to 500 goes to the nearer end, so "501" gives 500 and "-3" gives 5. Text
  // that is not wholly a number gives the default, so "12x" gives 5 and not 12.
  for (const Case& c : cases) {
    FakePlatform platform;
    platform.settings["Preferences/UndoDepth"] = c.stored;
    EXPECT_EQ(LoadPreferences(platform).undoDepth, c.depth) << c.stored;
  }
}

TEST(Preferences, TheStartReadsThemAndTheDialogChangesAndKeepsThem) {
  FakePlatform platform;
  platform.settings["Preferences/JoinBrushDabs"] = "1";
  Editor editor(platform);
  OpenMainWindow(editor);
  EXPECT_TRUE(editor.preferences.joinBrushDabs);

  // Cancel changes nothing.
  platform.preferenceAnswers.push_back([](const Preferences&) { return std::nullopt; });
  editor.run(Command::Preferences);
  EXPECT_TRUE(editor.preferences.joinBrushDabs);

  // The dialog starts from the current choices; what it confirms is kept.
  Preferences shown;
  // The reply copies what it was given into a local by reference, so the checks after the command
  // can see which choices the dialog started from.
  platform.preferenceAnswers.push_back([&shown](const Preferences& current) {
    shown = current;
    Preferences p = current;
    p.joinBrushDabs = false;
    p.filtersOnSelection = true;
    p.undoDepth = 40;
    return std::optional<Preferences>(p);
  });
  editor.run(Command::Preferences);
  EXPECT_TRUE(shown.joinBrushDabs);
  EXPECT_FALSE(editor.preferences.joinBrushDabs);
  EXPECT_TRUE(editor.preferences.filtersOnSelection);
  EXPECT_EQ(platform.settings["Preferences/FiltersOnSelection"], "1");
  EXPECT_EQ(platform.settings["Preferences/UndoDepth"], "40");
  EXPECT_TRUE(platform.allAnswersUsed());
}

}  // namespace
}  // namespace ink
