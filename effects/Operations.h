// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One table of the picture operations: the command each one is, its handler,
// its caption and place in the "Special Effects" menu, its name and value in
// the batch tool, and how the batch tool works it a band of rows at a time.
// The menu, the command registration, the batch tool's operation list and its
// band plans are all built from it, so an operation is added with its pixel
// function, its command in core/CommandList.h and one row in Operations.cpp.
#include <span>
#include <string_view>

#include "core/Command.h"
#include "effects/BandWork.h"

namespace ink {

class Commands;
class Editor;

// The value an operation asks for in an input box (the batch tool takes it as NAME=VALUE).
struct OperationValue {
  std::string_view name;  // "V"
  std::string_view rule;  // "0 to 200", for the batch tool's help and rejection message
  // True when the menu command accepts this answer of its input box.
  bool (*accepts)(std::string_view answer);
};

struct Operation {
  Command command;
  void (*run)(Editor& editor);            // the menu command
  std::string_view batchName;             // "blur-more"; empty for a menu-only command
  std::string_view caption;               // "Blur More..."
  Submenu parentMenu;                     // the menu it sits in: Filters, BlurFilters, Effects, ...
  const OperationValue* value = nullptr;  // nullptr: asks for nothing
  // How the batch tool runs it where the menu command will not do: a value
  // that is not the answer to one input box (a canvas tool, a dialog), or a
  // form that works the canvas's own pixels, since the batch tool keeps no
  // other copy of the picture. nullptr: the batch tool answers the command's
  // input box with the value and runs the command.
  void (*batchRun)(Editor& editor, std::string_view value) = nullptr;
  BandWork band = {};  // by default the batch tool works on the whole picture
};

// In menu order.
std::span<const Operation> Operations();
// The operation of that batch name, or nullptr.
const Operation* FindBatchOperation(std::string_view batchName);

// The menu a submenu of "Special Effects" sits in, and its caption.
struct SubmenuPlace {
  Submenu submenu;
  Submenu parent;
  std::string_view caption;
};
std::span<const SubmenuPlace> SpecialEffectsSubmenus();

// Registers every operation's command.
void RegisterOperationCommands(Commands& commands);

}  // namespace ink
