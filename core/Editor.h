#pragma once
// The shared state object: the canvas, its buffers and overlays, the shared
// values, the status panels and menu states, and the command table. The
// application owns one and passes it by reference; a test makes a fresh one.
#include <array>
#include <memory>
#include <random>
#include <string>

#include "core/Commands.h"
#include "core/Menu.h"
#include "core/Overlays.h"
#include "core/Platform.h"
#include "core/Random.h"
#include "core/ShellState.h"
#include "document/DocumentState.h"
#include "effects/EffectState.h"
#include "filters/FilterState.h"
#include "surface/Colour.h"
#include "surface/PictureBox.h"
#include "text/TextState.h"
#include "tools/ToolState.h"

namespace ink {

class Scanner;

// Status panels, numbered 1 to 11 as the program addresses them.
enum StatusPanel {
  PanelProgress = 1, PanelFileName = 2, PanelCursor = 3, PanelSize = 4, PanelDate = 5, PanelTime = 6,
  PanelEmpty = 7, PanelTool = 8, PanelLeftColour = 9, PanelSwap = 10, PanelRightColour = 11
};

struct Module1 {
  ColourValue LeftButtonColour = Black;
  ColourValue RightButtonColour = White;
  std::string CurrentFileName;
  double LastMouseX = 0;  // centimetres
  double LastMouseY = 0;
  int ZoomWindowOpen = 0;  // -1 true, 0 false
  int BrushOption = 0;
  int StampActive = 0;     // -1 armed, 0 not
  double ProgressPercent = 0;
  int ScanX = 0, ScanY = 0;
};

class Editor {
 public:
  explicit Editor(Platform& platform);
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  Platform& platform;
  Commands commands;
  Module1 shared;

  PictureBox MainPic;
  Overlays overlays;
  std::array<std::string, 12> panels;  // text of status panels 1..11 (index 0 unused)
  MenuStates menu;
  // Progpic(0): the progress bar picture; Progpic(1): its grey blank.
  std::array<PictureBox, 2> Progpic;
  // The picture status panel 1 shows: Progpic(0)'s image, or Progpic(1)'s while the bar is off.
  Surface progressPanelPicture;
  CanvasCursor canvasCursor = CanvasCursor::Arrow;

  ShellState shell;
  DocumentState document;
  ToolState tools;
  FilterState filters;
  EffectState effects;
  TextState text;
  Scanner* scanner = nullptr;

  // The name of the selected tool is the text of status panel 8.
  const std::string& SelectedToolName() const { return panels[PanelTool]; }
  void setSelectedToolName(std::string name) { panels[PanelTool] = std::move(name); }

  // Runs a command of the table by its menu item's name; false when unknown.
  // A command that changes the picture or the tool ends a drag on the canvas first.
  bool run(const std::string& command);

  // The one generator shared by spray, stipple and the diffuse filters:
  // uniform in [0, 1), never seeded, so every run repeats the same sequence.
  double Rnd() { return random_.uniform(); }
  // The next `count` values of the same sequence at once.
  void RndFill(double* out, std::size_t count) { random_.fill(out, count); }
  // The words the next count / 2 values are made of (RandomSequence::fillWords).
  void RndFillWords(std::uint32_t* out, std::size_t count) { random_.fillWords(out, count); }

 private:
  RandomSequence random_;  // the values of std::mt19937 through std::generate_canonical<double, 53>
};

}  // namespace ink
