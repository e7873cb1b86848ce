// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's menu tree as data: the window builds its menus from it.
// The "Special Effects" part comes from the operations table.
#include <vector>

#include "core/Command.h"

namespace ink {

struct MenuEntry {
  enum class Kind { Menu, Item, Separator };
  int level;  // 0 a menu of the menu bar, 1 its entry, 2 an entry of a submenu, ...
  Kind kind;
  Command command;       // for an item
  Submenu submenu;       // for a menu
  const char* caption;   // "&" marks the access key
  const char* shortcut;  // QKeySequence text, or ""
  bool checkable = false;
  bool recentFilesSeparator = false;  // the separator above the recent files
};

const std::vector<MenuEntry>& MainMenuTable();

}  // namespace ink
