// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every command of the menus, the toolbox and the toolbox switch, and the
// menus that hold them, each listed once in core/CommandList.h. The menu table
// (app/MenuTable.cpp) gives each its caption; the picture operations among
// them also have a row in effects/Operations.cpp.
#include <iosfwd>
#include <string_view>

#include "core/CommandList.h"

namespace ink {

enum class Command {
#define INK_COMMAND_ENUMERATOR(name) name,
  INK_COMMANDS(INK_COMMAND_ENUMERATOR)
#undef INK_COMMAND_ENUMERATOR
};
inline constexpr int CommandCount = 0
#define INK_COMMAND_COUNT(name) +1
    INK_COMMANDS(INK_COMMAND_COUNT)
#undef INK_COMMAND_COUNT
    ;

// The menus and submenus that hold commands.
enum class Submenu {
#define INK_SUBMENU_ENUMERATOR(name, objectName) name,
  INK_SUBMENUS(INK_SUBMENU_ENUMERATOR)
#undef INK_SUBMENU_ENUMERATOR
};
inline constexpr int SubmenuCount = 0
#define INK_SUBMENU_COUNT(name, objectName) +1
    INK_SUBMENUS(INK_SUBMENU_COUNT)
#undef INK_SUBMENU_COUNT
    ;

// The identifier's name ("BlurMore"): the menu item's object name, as the
// window's state report and the end-to-end tests know it.
std::string_view CommandName(Command command);
std::string_view SubmenuName(Submenu submenu);  // "FileMenu", "FlipMenu", ...

// Test failures and messages print the name.
std::ostream& operator<<(std::ostream& out, Command command);

// The recent-file entries of the File menu, newest first: RecentFile0 ..
// RecentFile5, by position.
inline constexpr int RecentFileEntries = 6;
Command RecentFileCommand(int k);
static_assert(static_cast<int>(Command::RecentFile5) - static_cast<int>(Command::RecentFile0) + 1 == RecentFileEntries);

}  // namespace ink
