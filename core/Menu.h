// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Enabled, checked and visible states of the main window's menu items (and of
// the toolbox buttons that follow them), and the captions the core gives the
// recent-file entries. The window shows what is here.
#include <array>
#include <string>

#include "core/Command.h"

namespace ink {

struct MenuItemState {
  bool enabled = true;
  bool checked = false;
  bool visible = true;
  std::string caption;  // empty: the window's own caption
};

class MenuStates {
 public:
  // The recent-file entries and their separator start hidden.
  MenuStates() {
    for (int k = 0; k < 6; ++k) items_[static_cast<int>(RecentFileCommand(k))].visible = false;
  }
  // Any access that may change an item counts as a change: the window shows
  // the items again only when the revision moved.
  MenuItemState& operator[](Command command) {
    ++revision_;
    return items_[static_cast<int>(command)];
  }
  const MenuItemState& get(Command command) const { return items_[static_cast<int>(command)]; }
  MenuItemState& operator[](Submenu submenu) {
    ++revision_;
    return menus_[static_cast<int>(submenu)];
  }
  const MenuItemState& get(Submenu submenu) const { return menus_[static_cast<int>(submenu)]; }

  unsigned revision() const { return revision_; }

  // The separator above the recent-file entries.
  bool recentFilesSeparatorVisible = false;

 private:
  std::array<MenuItemState, CommandCount> items_{};
  std::array<MenuItemState, SubmenuCount> menus_{};
  unsigned revision_ = 0;
};

}  // namespace ink
