// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// ZoomWindow, the zoom window: the magnification slider at the left and the
// 200 x 200 view magnified with its dotted crosshair, at the lower left of
// the screen. It shows the core's ZoomWindowState.
#include "tools/ui/ToolWindowBase.h"

class QSlider;

namespace ink {

class Editor;

// magnified: the magnified view, stretched without smoothing, and the
// crosshair baseLine / marker drawn in invert mode.
class MagnifiedView : public QWidget {
  Q_OBJECT
 public:
  MagnifiedView(const Editor& editor, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Editor& editor_;
};

class ZoomWindow : public ToolWindowBase {
  Q_OBJECT
 public:
  ZoomWindow(Editor& editor, Forwarder forward, QWidget* parent = nullptr);
  void sync();
  // Left edge of the screen, just above the height of the main window's status bar.
  void placeAtLowerLeft(int statusBarHeight);

  QSlider* slider() const { return slider_; }
  MagnifiedView* view() const { return view_; }

 private:
  Editor& editor_;
  QSlider* slider_ = nullptr;
  MagnifiedView* view_ = nullptr;
  unsigned shownRevision_ = ~0u;
};

}  // namespace ink
