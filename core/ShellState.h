// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// State of the main window's shell that the core owns: toolbox switches,
// scroll bars and the canvas's place in its container.
#include <string>

#include "core/RulerState.h"
#include "core/ViewState.h"
#include "surface/PictureBox.h"

namespace ink {

struct ScrollBarState {
  bool enabled = true;
  bool visible = true;
  int value = 0;  // twips the canvas is moved left (horizontal) or up (vertical)
  int max = 0;
  int smallChange = 1;
  int largeChange = 1;
  bool operator==(const ScrollBarState&) const = default;
};

struct ShellState {
  // Which toolbox is shown, and the image button's own label and tool tip.
  bool basicToolboxVisible = true;
  std::string toolboxSwitchLabel = "Basic Toolbox";
  std::string toolboxSwitchTip = "Click here to enable Advanced Toolbox.";

  ScrollBarState horizontalScroll;
  ScrollBarState verticalScroll;
  int canvasLeft = 0;  // twips within canvasViewport (minus the scroll values)
  int canvasTop = 0;

  // The colour dialog remembers its last colour for the run (black before the first choice).
  int lastDialogColour = 0;

  // leftColourSwatch and rightColourSwatch: swatches of the two button colours, shown in panels 9 and 11.
  static constexpr int SwatchWidth = 28;
  static constexpr int SwatchHeight = 14;
  PictureBox leftColourSwatch{SwatchWidth, SwatchHeight, 0x000000};
  PictureBox rightColourSwatch{SwatchWidth, SwatchHeight, 0xFFFFFF};

  // canvasViewport's size and the zoom.
  ViewState view;

  // The horizontal and vertical rulers.
  RulerState rulers;
};

}  // namespace ink
