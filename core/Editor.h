// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared state object: the canvas, its buffers and overlays, the shared
// values, the status panels and menu states, and the command table. The
// application owns one and passes it by reference; a test makes a fresh one.
#include <array>
#include <memory>
#include <random>
#include <string>

#include "core/CanvasDrag.h"
#include "core/Commands.h"
#include "core/Menu.h"
#include "core/Overlays.h"
#include "core/Platform.h"
#include "core/Preferences.h"
#include "core/Random.h"
#include "core/ShellState.h"
#include "core/TextState.h"
#include "core/Tool.h"
#include "core/DocumentState.h"
#include "core/EffectState.h"
#include "core/FilterState.h"
#include "surface/Colour.h"
#include "surface/PictureBox.h"
#include "core/ToolState.h"

namespace ink {

class RecoveryCopy;
class Scanner;

// Status panels, numbered 1 to 11 as the program addresses them.
enum StatusPanel {
  PanelProgress = 1,
  PanelFileName = 2,
  PanelCursor = 3,
  PanelSize = 4,
  PanelDate = 5,
  PanelTime = 6,
  PanelEmpty = 7,
  PanelTool = 8,
  PanelLeftColour = 9,
  PanelSwap = 10,
  PanelRightColour = 11
};

// The colours the left and right mouse buttons draw with.
struct ButtonColours {
  ColourValue left = Black;
  ColourValue right = White;
};

class Editor {
 public:
  explicit Editor(Platform& platform);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  Platform& platform;
  Commands commands;
  ButtonColours colours;

  PictureBox canvas;
  Overlays overlays;
  std::array<std::string, 12> panels;  // text of status panels 1..11 (index 0 unused)
  MenuStates menu;
  PictureBox progressBar;    // the bar status panel 1 shows while a filter runs
  PictureBox progressBlank;  // its grey blank, shown while the bar is switched off
  // The picture status panel 1 shows: the bar's image, or the blank's while the bar is off.
  Surface progressPanelPicture;
  CanvasCursor canvasCursor = CanvasCursor::Arrow;

  ShellState shell;
  DocumentState document;
  ToolState tools;
  FilterState filters;
  EffectState effects;
  TextState text;
  Preferences preferences;  // the Preferences dialog's choices, read at start-up
  Scanner* scanner = nullptr;
  RecoveryCopy* recovery = nullptr;  // the crash copy of the picture (document/Recovery.h); none in tests

  // The selected canvas tool; status panel 8 shows its name.
  Tool selectedTool() const { return selectedTool_; }
  void selectTool(Tool tool) {
    selectedTool_ = tool;
    panels[PanelTool] = std::string(ToolName(tool));
  }

  // Runs a command's handler. A command that changes the picture or the tool
  // ends a drag on the canvas first.
  void run(Command command) {
    if (CommandEndsDrag(command)) EndCanvasDrag(*this);
    commands.run(command, *this);
  }

  // The one generator shared by spray, stipple and the diffuse filters:
  // uniform in [0, 1), never seeded, so every run repeats the same sequence.
  double NextRandom() { return random_.uniform(); }
  // The words the next count / 2 values are made of (RandomSequence::fillWords).
  void FillRandomWords(std::uint32_t* out, std::size_t count) { random_.fillWords(out, count); }

 private:
  Tool selectedTool_ = Tool::None;
  RandomSequence random_;  // the values of std::mt19937 through std::generate_canonical<double, 53>
};

}  // namespace ink
