// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Command.h"

#include <array>
#include <ostream>

namespace ink {

namespace {

// Built from the same list as the enumeration, whose values count up from 0, so each name sits at
// its command's own value.
constexpr std::array<std::string_view, CommandCount> kCommandNames{
#define INK_COMMAND_NAME(name) #name,
    INK_COMMANDS(INK_COMMAND_NAME)
#undef INK_COMMAND_NAME
};

// Takes the second argument of each entry, so Submenu::File finds "FileMenu", not "File".
constexpr std::array<std::string_view, SubmenuCount> kSubmenuNames{
#define INK_SUBMENU_NAME(name, objectName) objectName,
    INK_SUBMENUS(INK_SUBMENU_NAME)
#undef INK_SUBMENU_NAME
};

}  // namespace

// The index is not checked, so the value must be a real enumerator. The view points at a string
// literal and stays valid for the whole run.
std::string_view CommandName(Command command) { return kCommandNames[static_cast<int>(command)]; }

std::string_view SubmenuName(Submenu submenu) { return kSubmenuNames[static_cast<int>(submenu)]; }

std::ostream& operator<<(std::ostream& out, Command command) { return out << CommandName(command); }

// Relies on the six entries standing together in the list. k must be 0 to 5: 2 gives RecentFile2,
// but 6 would give Exit, the next command.
Command RecentFileCommand(int k) { return static_cast<Command>(static_cast<int>(Command::RecentFile0) + k); }

}  // namespace ink
