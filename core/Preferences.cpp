// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Preferences.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/Platform.h"

namespace ink {

// Loading and saving both walk this table, so a switch listed here is read and written without
// further code. The array's size is part of the return type and must change with the number of
// rows, here and in the header.
const std::array<PreferenceSwitch, 6>& PreferenceSwitches() {
  static const std::array<PreferenceSwitch, 6> switches{{
      {&Preferences::balloonsKeepDrawing, "BalloonsKeepDrawing", "Balloons keep the drawing",
       "A balloon stamp paints only its outline and inside, a border only its lines."},
      {&Preferences::placeBalloonsFreely, "PlaceBalloonsFreely", "Place balloons freely",
       "A stamp lands at the pointer and can be dragged until a click elsewhere or Enter."},
      {&Preferences::undoEachStamp, "UndoEachStamp", "Each stamp can be undone",
       "Every stamp takes an undo step of its own."},
      {&Preferences::filtersOnSelection, "FiltersOnSelection", "Filters work on the selection",
       "With the selection frame shown, filters, effects and flips change only what it frames."},
      {&Preferences::joinBrushDabs, "JoinBrushDabs", "Join brush dabs",
       "The brush paints its tip all along each move, so a fast stroke stays joined."},
      {&Preferences::rememberLettering, "RememberLettering", "Remember the lettering settings",
       "The insert-text window opens with the font, size, style and effects it last had."},
  }};
  return switches;
}

Preferences LoadPreferences(Platform& platform) {
  Preferences p;
  const std::string section(PreferencesSection);
  const std::string depth = platform.setting(section, std::string(UndoDepthKey));
  int value = 0;
  auto [end, error] = std::from_chars(depth.data(), depth.data() + depth.size(), value);
  // The whole text must be a number: "12x" stops at the x and keeps the default of 5, as do an
  // empty value and one too large for an int. A number that parses is clamped, so 2 becomes 5 and
  // 900 becomes 500.
  if (error == std::errc() && end == depth.data() + depth.size() && !depth.empty())
    p.undoDepth = std::clamp(value, Preferences::MinUndoDepth, Preferences::MaxUndoDepth);
  // Only the exact text "1" turns a switch on; a missing setting reads as "" and leaves it off.
  for (const PreferenceSwitch& s : PreferenceSwitches())
    p.*s.field = platform.setting(section, std::string(s.key)) == "1";
  return p;
}

void SavePreferences(Platform& platform, const Preferences& p) {
  const std::string section(PreferencesSection);
  platform.setSetting(section, std::string(UndoDepthKey), std::to_string(p.undoDepth));
  // Switches that are off are written as "0", so that an earlier "1" does not survive.
  for (const PreferenceSwitch& s : PreferenceSwitches())
    platform.setSetting(section, std::string(s.key), p.*s.field ? "1" : "0");
}

}  // namespace ink
