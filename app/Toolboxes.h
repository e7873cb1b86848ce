#pragma once
// The two toolboxes of the left column: Tools (basic: Command1(0..22) and
// (32..35), the brush tips Command2(0..11) and the palette Picture3) and
// Advanced (the stamps Command1(23..31)).
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <optional>
#include <string>

#include "app/Forwarder.h"

namespace ink {

class Editor;

class Toolboxes {
 public:
  Toolboxes(Editor& editor, Forwarder forward, QWidget* form);
  QWidget* tools() const { return tools_; }
  QWidget* advanced() const { return advanced_; }
  QToolButton* button(int index) const { return buttons_[index]; }
  QToolButton* brushTip(int index) const { return tips_[index]; }
  // Shows the core's state: which toolbox, button states, the selected tool and tip.
  void sync();

 private:
  QToolButton* makeButton(int index, QWidget* parent, int size);
  Editor& editor_;
  Forwarder forward_;
  QWidget* tools_ = nullptr;
  QWidget* advanced_ = nullptr;
  std::array<QToolButton*, 36> buttons_{};
  std::array<QToolButton*, 12> tips_{};
  struct Shown {
    unsigned menuRevision;
    std::string tool;
    int brushOption;
    bool basic;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
};

}  // namespace ink
