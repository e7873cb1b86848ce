// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The handlers of the commands the menus and the toolbox run. Each subsystem
// registers its own; the main window and the toolbox run them by identifier.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Command.h"
#include "core/ProgrammingError.h"

namespace ink {

class Editor;

class Commands {
 public:
  using Handler = std::function<void(Editor&)>;
  void add(Command command, Handler handler) { handlers_[Index(command)] = std::move(handler); }
  bool has(Command command) const { return static_cast<bool>(handlers_[Index(command)]); }
  // Runs the command. A command without a handler is a programming error.
  void run(Command command, Editor& editor) const {
    const Handler& handler = handlers_[Index(command)];
    if (!handler) {
      ReportProgrammingError("no handler for the command " + std::string(CommandName(command)));
      return;
    }
    handler(editor);
  }
  // The commands that have a handler.
  std::vector<Command> registered() const {
    std::vector<Command> out;
    for (int i = 0; i < CommandCount; ++i)
      if (handlers_[i]) out.push_back(static_cast<Command>(i));
    return out;
  }

 private:
  static int Index(Command command) { return static_cast<int>(command); }
  std::array<Handler, CommandCount> handlers_;
};

// Fills the table with every subsystem's commands.
void RegisterAllCommands(Commands& commands);

}  // namespace ink
