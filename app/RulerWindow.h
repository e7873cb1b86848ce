// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// HorizontalRuler (horizontal) and VerticalRuler (vertical): a ruler's kept centimetre scale
// with its base line and the marker that follows the pointer, at the screen's
// top-left. They show the core's RulerWindowState and forward their close.
#include "tools/ui/ToolWindowBase.h"

namespace ink {

class Editor;
struct RulerWindowState;

class RulerWindow : public ToolWindowBase {
  Q_OBJECT
 public:
  enum class Direction { Horizontal, Vertical };
  RulerWindow(Editor& editor, Forwarder forward, Direction direction, QWidget* parent = nullptr);
  // Shows what changed in the core: size, caption, scale, marker.
  void sync();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const RulerWindowState& state() const;

  Editor& editor_;
  Direction direction_;
  unsigned shownRevision_ = ~0u;
};

}  // namespace ink
