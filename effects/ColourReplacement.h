// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Colour Replacement" window's behaviour: three scales (red, green,
// blue), each with a marker the left button drags from 0 to 200, and Done or
// Cancel. The Qt window forwards its events here and paints from this state.
#include <array>
#include <string>

#include "effects/ReplaceColours.h"

namespace ink {

class Editor;

class ColourReplacementModel {
 public:
  // The scale's user width: 0 at the left edge, 201 at the right.
  static constexpr double ScaleWidth = 201, ScaleHeight = 50;
  static constexpr double AxisY = 24;

  // Press, move and release on scale i alike; buttons as the canvas handlers
  // pass them (1 left, 2 right, 4 middle; on a move the sum held). x in the
  // scale's units. Only the left button alone moves the marker.
  void mouse(int scale, int buttons, float x);

  float marker(int scale) const { return markers_[scale]; }
  // floor(position) - 100: "-100" .. "100".
  const std::string& label(int scale) const { return labels_[scale]; }
  ColourLevels levels() const { return {markers_[0], markers_[1], markers_[2]}; }

 private:
  std::array<float, 3> markers_{100, 100, 100};
  std::array<std::string, 3> labels_{"0", "0", "0"};
};

// Done: unless all three markers lie within 99..101, takes an undo snapshot
// and replaces the colours; then closes the window either way.
void ColourReplacementDone(Editor& editor, const ColourReplacementModel& model);
// Cancel: closes the window.
void ColourReplacementCancel(Editor& editor);

}  // namespace ink
