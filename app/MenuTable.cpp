// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MenuTable.h"

#include <string>

#include "effects/Operations.h"

namespace ink {

namespace {

using C = Command;
using M = Submenu;
using K = MenuEntry::Kind;

// Every row carries both a command and a submenu, and kind says which one counts: C::Exit here and
// in separators, like M::File in items, only fills the unused field.
MenuEntry Menu(int level, Submenu submenu, const char* caption) {
  return {level, K::Menu, C::Exit, submenu, caption, ""};
}
MenuEntry Item(int level, Command command, const char* caption, const char* shortcut = "", bool checkable = false) {
  return {level, K::Item, command, M::File, caption, shortcut, checkable};
}
MenuEntry Separator(int level) { return {level, K::Separator, C::Exit, M::File, "-", ""}; }

// Special Effects: each operation under its menu, a submenu opened where its
// first operation stands.
void AppendOperations(std::vector<MenuEntry>& table) {
  // Counts the steps up through the parents: SpecialEffects itself gives 0, a menu directly under
  // it 1. The walk ends only at SpecialEffects, so each menu passed in must lead up to it through
  // SpecialEffectsSubmenus().
  auto levelOf = [](Submenu menu) {
    int level = 0;
    for (M m = menu; m != M::SpecialEffects; ++level)
      for (const SubmenuPlace& place : SpecialEffectsSubmenus())
        if (place.submenu == m) m = place.parent;
    return level;
  };
  // SpecialEffects counts as opened from the start because MainMenuTable adds its row; this also
  // ends the recursion in open.
  std::vector<Submenu> opened{M::SpecialEffects};
  // Adds the row of a menu the first time it is needed and does nothing afterwards. The lambda
  // receives itself as self, since it cannot name itself in its own body.
  auto open = [&](auto& self, Submenu menu) -> void {
    for (Submenu m : opened)
      if (m == menu) return;
    for (const SubmenuPlace& place : SpecialEffectsSubmenus()) {
      if (place.submenu != menu) continue;
      // Parents go first, so that a submenu's row never stands before the row of the menu that
      // holds it.
      self(self, place.parent);
      // The entry keeps this bare pointer, so the caption must end in a null character and live as
      // long as the table.
      table.push_back(Menu(levelOf(menu), menu, place.caption.data()));
      opened.push_back(menu);
    }
  };
  for (const Operation& op : Operations()) {
    open(open, op.parentMenu);
    // One level below its menu: an operation directly under SpecialEffects gets 0 + 1 = 1, one in
    // a first-level submenu 1 + 1 = 2.
    table.push_back(Item(levelOf(op.parentMenu) + 1, op.command, op.caption.data()));
  }
}

}  // namespace

const std::vector<MenuEntry>& MainMenuTable() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<MenuEntry> table = [] {
    // The captions are the program's own texts: "&Save...." with its four dots is deliberate.
    std::vector<MenuEntry> t = {
        Menu(0, M::File, "File"),
        Item(1, C::NewPicture, "&New", "Ctrl+N"),
        Item(1, C::PanelLayout, "Panel &Layout..."),
        Item(1, C::Open, "&Open...", "Ctrl+O"),
        Item(1, C::Save, "&Save....", "Ctrl+S"),
        Separator(1),
        Menu(1, M::Scanner, "&Twain"),
        Item(2, C::SelectScanner, "Select Source"),
        Item(2, C::Scan, "Acquire Image"),
        Separator(1),
        Item(1, C::Print, "&Print", "Ctrl+P"),
        Separator(1),
        Menu(1, M::Printer, "Printer"),
        Item(2, C::PrinterSetup, "Printer Setup"),
    };
    MenuEntry recent = Separator(1);
    recent.recentFilesSeparator = true;
    t.push_back(recent);
    // The captions start empty, as the file names are not known here; the number of rows is fixed.
    for (int k = 0; k < RecentFileEntries; ++k) t.push_back(Item(1, RecentFileCommand(k), ""));
    for (const MenuEntry& e : {
             Separator(1),
             Item(1, C::Exit, "E&xit"),
             Menu(0, M::Edit, "Edit"),
             Item(1, C::Undo, "&Undo", "Ctrl+Z"),
             Item(1, C::Redo, "&Redo"),
             Separator(1),
             Item(1, C::Cut, "Cut", "Ctrl+X"),
             Item(1, C::Copy, "Copy", "Ctrl+C"),
             Item(1, C::Paste, "Paste", "Ctrl+V"),
             Separator(1),
             Item(1, C::CaptureScreen, "Capture Screen", "Ctrl+F12"),
             Separator(1),
             Item(1, C::Preferences, "Preferences..."),
             Menu(0, M::View, "View"),
             Item(1, C::HorizontalRuler, "Horizontal Ruler", "", true),
             Item(1, C::VerticalRuler, "Vertical Ruler", "", true),
             Separator(1),
             Item(1, C::BasicToolbox, "Basic Toolbox", "", true),
             Item(1, C::AdvancedToolbox, "Advanced Toolbox", "", true),
             Separator(1),
             Item(1, C::ProgressBar, "Progress Bar", "", true),
             Separator(1),
             Item(1, C::ZoomIn, "Zoom &In", "Ctrl++"),
             Item(1, C::ZoomOut, "Zoom &Out", "Ctrl+-"),
             Item(1, C::ActualSize, "&Actual Size", "Ctrl+0"),
             Item(1, C::FitWholePicture, "&Fit Whole Picture"),
             Menu(0, M::SpecialEffects, "Special Effects"),
         })
      t.push_back(e);
    // Must directly follow the "Special Effects" row, the last one added above: the appended rows
    // start at level 1 and belong under it.
    AppendOperations(t);
    t.push_back(Menu(0, M::Help, "Help"));
    t.push_back(Item(1, C::Help, "Inkpanel Help..."));
    t.push_back(Item(1, C::About, "About Inkpanel"));
    return t;
  }();
  return table;
}

}  // namespace ink
