// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Colour Replacement" tool window: three scales (red, green, blue) with a
// marker each, their value labels, Done and Cancel. It builds the controls,
// forwards mouse events and clicks to ColourReplacementModel and the core's
// Done and Cancel, and paints from the model.
#include <array>

#include "effects/ColourReplacement.h"
#include "tools/ui/ToolWindowBase.h"

class QLabel;
class QPushButton;

namespace ink {

class Editor;
class QtPlatform;

class ColourReplacementWindow final : public ToolWindowBase {
  Q_OBJECT
 public:
  ColourReplacementWindow(Editor& editor, Forwarder forward, QWidget* mainWindow);
  const ColourReplacementModel& model() const { return model_; }
  // Scale i's picture box (channelScales(i)): 201 x 50 of its own units, one unit a pixel.
  QWidget* scale(int i) const { return scales_[i]; }

  // From a scale: press, move or release with these buttons (1 left, 2 right, 4 middle) at x units.
  void scaleMouse(int i, int buttons, double x);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void placeAtTopRight();

  Editor& editor_;
  ColourReplacementModel model_;
  std::array<QWidget*, 3> scales_{};
  std::array<QLabel*, 3> values_{};  // levelLabels(0..2)
  QPushButton* done_ = nullptr;      // doneButton
  QPushButton* cancel_ = nullptr;    // cancelButton
  bool placed_ = false;
};

// Lets the platform open the window (or bring the open one forward) and close it.
void RegisterColourReplacementWindow(QtPlatform& platform, Editor& editor, QWidget* mainWindow, Forwarder forward = {});

}  // namespace ink
