#pragma once
// Enabled, checked and visible states of the main window's menu items and of
// the toolbox buttons that follow them, keyed by the item's name ("Redolast",
// "Proview", "mnuRecentFile(0)", ...). The window shows what is here.
#include <map>
#include <string>

namespace ink {

struct MenuItemState {
  bool enabled = true;
  bool checked = false;
  bool visible = true;
  std::string caption;  // empty: the window's own caption
};

class MenuStates {
 public:
  // Any access that may change an item counts as a change: the window shows
  // the items again only when the revision moved.
  MenuItemState& operator[](const std::string& name) {
    ++revision_;
    return items_[name];
  }
  unsigned revision() const { return revision_; }
  const MenuItemState& get(const std::string& name) const {
    static const MenuItemState fallback;
    auto it = items_.find(name);
    return it == items_.end() ? fallback : it->second;
  }
  bool contains(const std::string& name) const { return items_.count(name) != 0; }
  const std::map<std::string, MenuItemState>& all() const { return items_; }

 private:
  std::map<std::string, MenuItemState> items_;
  unsigned revision_ = 0;
};

}  // namespace ink
