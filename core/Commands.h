#pragma once
// One table of the commands the menus and the toolbox run, keyed by the menu
// item's name ("NewImg", "OpFil", "Blur", ...). Each subsystem registers its
// own commands; the main window and the toolbox run them by name.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ink {

class Editor;

class Commands {
 public:
  using Handler = std::function<void(Editor&)>;
  void add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
  bool has(const std::string& name) const { return handlers_.count(name) != 0; }
  // Runs the command; false when no such command is registered.
  bool run(const std::string& name, Editor& editor) const {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return false;
    it->second(editor);
    return true;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (auto& [name, handler] : handlers_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, Handler> handlers_;
};

// Fills the table with every subsystem's commands.
void RegisterAllCommands(Commands& commands);

}  // namespace ink
