#pragma once
// The main window's menu tree as data: the window builds its menus from it.
#include <vector>

namespace ink {

struct MenuEntry {
  int level;             // 0 a menu of the menu bar, 1 its item, 2 an item of a submenu, ...
  const char* name;      // the item's name; the command it runs
  const char* caption;   // "-" for a separator; "&" marks the access key
  const char* shortcut;  // QKeySequence text, or ""
  bool checkable = false;
};

const std::vector<MenuEntry>& MainMenuTable();

}  // namespace ink
