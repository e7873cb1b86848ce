#pragma once
// One table of the picture operations: the menu command each one runs, where
// it sits in the "Special Effects" menu, and its name and value in the batch
// tool. The menu and the batch tool's operation list are both built from it,
// so an operation is added with one line in Operations.cpp.
#include <span>
#include <string_view>

namespace ink {

class Editor;

// The value an operation asks for in an input box (the batch tool takes it as NAME=VALUE).
struct OperationValue {
  std::string_view name;  // "V"
  std::string_view rule;  // "0 to 200", for the batch tool's help and rejection message
  // True when the menu command accepts this answer of its input box.
  bool (*accepts)(std::string_view answer);
};

struct Operation {
  std::string_view batchName;   // "blur-more"; empty for a menu-only command
  std::string_view menuItem;    // "Blur_more": the command's name in the command table
  std::string_view caption;     // "Blur More..."
  std::string_view parentMenu;  // the menu item it sits under: "Blurr", "Filt", "Efect", ...
  const OperationValue* value = nullptr;  // nullptr: asks for nothing
  // For an operation whose value is not the answer to one input box (a canvas
  // tool, a dialog): runs it in the batch tool with the accepted value.
  // nullptr: the batch tool answers the command's input box with the value
  // and runs menuItem.
  void (*batchRun)(Editor& editor, std::string_view value) = nullptr;
};

// In menu order.
std::span<const Operation> Operations();
// The operation of that batch name, or nullptr.
const Operation* FindBatchOperation(std::string_view batchName);

}  // namespace ink
