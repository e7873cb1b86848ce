// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings a person chooses in the Preferences dialog, kept in the
// settings file beside the recent files. Every switch is off by default, and
// off it leaves the program as it has always behaved.
#include <array>
#include <string_view>

namespace ink {

class Platform;

struct Preferences {
  static constexpr int MinUndoDepth = 5, MaxUndoDepth = 500;
  int undoDepth = MinUndoDepth;      // how many steps Undo can go back
  bool balloonsKeepDrawing = false;  // a balloon stamp paints its outline and inside, not its square
  bool placeBalloonsFreely = false;  // a stamp lands at the pointer and can be moved until dropped
  bool undoEachStamp = false;        // a stamp takes an undo step of its own
  bool filtersOnSelection = false;   // with the selection frame shown, filters work inside it
  bool joinBrushDabs = false;        // the brush paints its tip along each move of a stroke
  bool rememberLettering = false;    // the insert-text window reopens with its last choices
  bool operator==(const Preferences&) const = default;
};

// One switch of the dialog: its key in the settings, its caption and the line that explains it.
struct PreferenceSwitch {
  bool Preferences::*field;
  std::string_view key;
  std::string_view caption;
  std::string_view explanation;
};
const std::array<PreferenceSwitch, 6>& PreferenceSwitches();

inline constexpr std::string_view PreferencesSection = "Preferences";
inline constexpr std::string_view UndoDepthKey = "UndoDepth";

// Reads the settings file's section; missing or unreadable values keep their defaults.
Preferences LoadPreferences(Platform& platform);
void SavePreferences(Platform& platform, const Preferences& preferences);

}  // namespace ink
