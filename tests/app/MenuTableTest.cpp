// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

#include "app/MenuTable.h"
#include "core/Editor.h"
#include "effects/Operations.h"
#include "support/FakePlatform.h"

namespace ink {
namespace {

// Checks the main menu's table against the two lists it has to agree with, the editor's commands
// and the operations. One walk over the entries looks for a handler behind each item and then for
// an item behind each command. Another walk rebuilds the nesting of the menus from the entries'
// levels and compares captions and parents with the operations. A strict build also expects a
// command without a handler to throw.
TEST(MenuTable, EveryMenuItemHasACommandAndEveryCommandAnItem) {
  FakePlatform platform;
  Editor editor(platform);
  std::set<Command> inMenu;
  for (const MenuEntry& entry : MainMenuTable()) {
    if (entry.kind != MenuEntry::Kind::Item) continue;
    EXPECT_TRUE(inMenu.insert(entry.command).second) << entry.command << " stands twice";
    // Exit is the window's own: it closes every window.
    if (entry.command != Command::Exit) {
      EXPECT_TRUE(editor.commands.has(entry.command)) << entry.command;
    }
  }
  for (int i = 0; i < CommandCount; ++i) {
    const Command command = static_cast<Command>(i);
    // ToolboxSwitch is the one command that may go without a menu item.
    if (command != Command::ToolboxSwitch) {
      EXPECT_TRUE(inMenu.count(command)) << command << " has no menu item";
    }
  }
}

TEST(MenuTable, SpecialEffectsListsEachOperationUnderItsMenuWithItsCaption) {
  std::map<Command, std::string> captions;
  std::vector<Submenu> menus;  // the menu open at each level
  std::map<Command, Submenu> parents;
  for (const MenuEntry& entry : MainMenuTable()) {
    // An entry at level n lies inside n open menus, so cutting the list to n closes the deeper
    // ones. An item therefore needs level 1 or more, or back() has no menu to return.
    menus.resize(static_cast<std::size_t>(entry.level));
    if (entry.kind == MenuEntry::Kind::Menu) menus.push_back(entry.submenu);
    if (entry.kind == MenuEntry::Kind::Item) {
      captions[entry.command] = entry.caption;
      parents[entry.command] = menus.back();
    }
  }
  for (const Operation& op : Operations()) {
    EXPECT_EQ(captions[op.command], op.caption) << op.command;
    EXPECT_EQ(parents[op.command], op.parentMenu) << op.command;
  }
  EXPECT_EQ(captions[Command::BlurMore], "Blur More...");
  EXPECT_EQ(parents[Command::FlipVertical], Submenu::Flip);
}

#ifdef INKPANEL_STRICT
TEST(Commands, RunningACommandWithoutAHandlerFailsLoudly) {
  FakePlatform platform;
  Editor editor(platform);
  Commands empty;
  EXPECT_THROW(empty.run(Command::Blur, editor), std::logic_error);
}
#endif

}  // namespace
}  // namespace ink
