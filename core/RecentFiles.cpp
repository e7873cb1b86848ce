// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/RecentFiles.h"

#include "core/Editor.h"

namespace ink {

namespace {

// Keeps recent paths in numbered settings keys and mirrors them into menu entries. Adding a path
// stores it only if the menu does not show it yet, then refreshes the menu from the settings. The
// duplicate check reads the menu, so stored paths count only once ShowRecentFiles has run.
constexpr const char* Section = "Recent Files";
constexpr int StoredKeys = 4;   // the program never writes more keys than these
constexpr int MenuEntries = RecentFileEntries;  // keys written by others show in the last two

std::string Key(int i) { return "RecentFile" + std::to_string(i); }
Command Entry(int k) { return RecentFileCommand(k); }

}  // namespace

void AddRecentFile(Editor& editor, const std::string& path) {
  if (!IsRecentFile(editor, path)) StoreRecentFile(editor, path);
  ShowRecentFiles(editor);
}

bool IsRecentFile(Editor& editor, const std::string& path) {
  for (int k = 0; k < StoredKeys; ++k) {
    const MenuItemState& item = editor.menu.get(Entry(k));
    if (item.visible && item.caption == path) return true;
  }
  return false;
}

void StoreRecentFile(Editor& editor, const std::string& path) {
  Platform& store = editor.platform;
  // Goes from the highest key down so that nothing is overwritten before it is copied: 3 to 4, 2
  // to 3, 1 to 2. The old key 4 drops out.
  for (int i = StoredKeys - 1; i >= 1; --i) {
    std::string value = store.setting(Section, Key(i));
    if (!value.empty()) store.setSetting(Section, Key(i + 1), value);
  }
  store.setSetting(Section, Key(1), path);
}

void ShowRecentFiles(Editor& editor) {
  Platform& store = editor.platform;
  if (store.setting(Section, Key(1)).empty()) return;
  int k = 0;
  for (int i = 1; i <= MenuEntries; ++i) {
    std::string value = store.setting(Section, Key(i));
    // Empty keys leave no gap: with only keys 1 and 3 set, entries 0 and 1 are filled.
    if (value.empty()) continue;
    editor.menu.recentFilesSeparatorVisible = true;
    editor.menu[Entry(0)].visible = true;
    MenuItemState& item = editor.menu[Entry(k)];
    item.caption = value;
    item.visible = true;
    ++k;
  }
}

}  // namespace ink
