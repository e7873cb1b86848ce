// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two toolboxes of the left column: the basic one (file, edit and tool
// buttons, the brush tips and the palette) and the advanced one (the stamps).
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <optional>

#include "app/Forwarder.h"
#include "tools/ToolboxButtons.h"

namespace ink {

class Editor;

class Toolboxes {
 public:
  Toolboxes(Editor& editor, Forwarder forward, QWidget* form);
  QWidget* tools() const { return tools_; }
  QWidget* advanced() const { return advanced_; }
  QToolButton* button(ToolboxButton which) const { return buttons_[static_cast<int>(which)]; }
  QToolButton* brushTip(int index) const { return tips_[index]; }
  // Shows the core's state: which toolbox, button states, the selected tool and tip.
  void sync();

 private:
  QToolButton* makeButton(ToolboxButton which, QWidget* parent, int size);
  Editor& editor_;
  Forwarder forward_;
  QWidget* tools_ = nullptr;
  QWidget* advanced_ = nullptr;
  std::array<QToolButton*, ToolboxButtonCount> buttons_{};
  std::array<QToolButton*, 12> tips_{};
  struct Shown {
    unsigned menuRevision;
    Tool tool;
    int brushTip;
    bool basic;
    bool stampArmed;
    int armedStamp;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
};

}  // namespace ink
