#include "tools/Toolbox.h"

#include <array>
#include <algorithm>
#include <optional>
#include <string>

#include "core/Editor.h"
#include "core/StatusBar.h"
#include "document/Canvas.h"
#include "surface/Numbers.h"
#include "tools/Stamps.h"
#include "tools/TraceSheet.h"
#include "tools/ZoomController.h"

namespace ink {

namespace {

enum class Stamp { Keep, Disarm, Arm };

// One toolbox button. `tool` is what panel 8 becomes (nullptr: unchanged,
// "": cleared). The button's own action runs after the name and the stamp.
struct ToolButton {
  const char* tool;
  Stamp stamp;
  int stampSize;  // for Arm
  void (*action)(Editor&);
  bool endsClick = false;  // skips the polygon clamp
};

void Nothing(Editor&) {}
void NewPicture(Editor& editor) { ResetPicture(editor, 0); }

template <const char* Command>
void Run(Editor& editor) {
  editor.run(Command);
}
constexpr char OpFil[] = "OpFil";
constexpr char SavFil[] = "SavFil";
constexpr char PrintPicNow[] = "PrintPicNow";
constexpr char UndoLast[] = "UndoLast";
constexpr char Redolast[] = "Redolast";
constexpr char CutPic[] = "CutPic";
constexpr char CopyPic[] = "CopyPic";
constexpr char PastePic[] = "PastePic";
constexpr char CapScre[] = "CapScre";

void ShowZoom(Editor& editor) { OpenZoomWindow(editor); }
void ShowTrace(Editor& editor) { OpenTraceWindow(editor); }

// The dialog remembers its colour for the run; a cancel leaves the remembered
// colour, which still becomes the left colour.
void SelectColour(Editor& editor) {
  editor.shared.LeftButtonColour = ColourDialogColour(editor);
  RefreshColourPanels(editor);
}

// An answer that is not a number, or a cancel, keeps the count (6 before any answer).
void AskPolygonSides(Editor& editor) {
  auto& sides = editor.tools.PolygonSides;
  auto answer = editor.platform.inputBox("How Many Sides (3 to 20)", "Number of Sides to Polygon", "6");
  if (answer && HasLeadingNumber(*answer))
    sides = LeadingNumber(*answer);
  else if (!sides)
    sides = 6;
}

template <int K>
void Arm(Editor& editor) {
  ArmStamp(editor, K);
}

const std::array<ToolButton, 36> kButtons{{
    /* 0 New Picture File */ {"", Stamp::Keep, 0, NewPicture},
    /* 1 Open Picture File */ {nullptr, Stamp::Disarm, 0, Run<OpFil>},
    /* 2 Save Picture File */ {"", Stamp::Disarm, 0, Run<SavFil>},
    /* 3 Print Picture */ {"", Stamp::Disarm, 0, Run<PrintPicNow>},
    /* 4 Pencil Tool */ {"Pencil", Stamp::Disarm, 0, Nothing},
    /* 5 Brush Tool */ {"Brush", Stamp::Disarm, 0, Nothing},
    /* 6 Smudge */ {"Smudge", Stamp::Disarm, 0, Nothing},
    /* 7 Fill Tool */ {"Fill Region", Stamp::Disarm, 0, Nothing},
    /* 8 Steal Colour tool */ {"Steal Colour", Stamp::Disarm, 0, Nothing},
    /* 9 Draw Line */ {"Draw Line", Stamp::Disarm, 0, Nothing},
    /* 10 Draw Elipse */ {"Draw Elipse", Stamp::Disarm, 0, Nothing},
    /* 11 Draw Rectangle */ {"Draw Rectangle", Stamp::Disarm, 0, Nothing},
    /* 12 Clone Tool */ {"Clone Tool", Stamp::Disarm, 0, Nothing},
    /* 13 Insert Text */ {"Insert Text", Stamp::Disarm, 0, Nothing},
    /* 14 Zoom Window */ {"View Zoom", Stamp::Disarm, 0, ShowZoom},
    /* 15 Select Colour */ {"", Stamp::Disarm, 0, SelectColour},
    /* 16 Undo Last */ {nullptr, Stamp::Disarm, 0, Run<UndoLast>},
    /* 17 Redo Last Undo */ {nullptr, Stamp::Disarm, 0, Run<Redolast>},
    /* 18 Draw Polygon */ {"Polygon", Stamp::Disarm, 0, AskPolygonSides},
    /* 19 Select Area To Copy */ {"Select Area", Stamp::Disarm, 0, Nothing},
    /* 20 Spray */ {"Spray Can", Stamp::Disarm, 0, Nothing},
    /* 21 Stiple Brush */ {"Stiple", Stamp::Disarm, 0, Nothing},
    /* 22 Trace */ {"Trace", Stamp::Disarm, 0, ShowTrace, true},
    /* 23 Balloon Dialog Type 1 Size 1 */ {nullptr, Stamp::Arm, 200, Arm<0>},
    /* 24 Balloon Dialog Type 1 Size 2 */ {nullptr, Stamp::Arm, 295, Arm<1>},
    /* 25 Balloon Dialog Type 1 Size 3 */ {nullptr, Stamp::Arm, 430, Arm<2>},
    /* 26 Balloon Dialog Type 2 Size 1 */ {nullptr, Stamp::Arm, 200, Arm<3>},
    /* 27 Balloon Dialog Type 2 Size 2 */ {nullptr, Stamp::Arm, 295, Arm<4>},
    /* 28 Balloon Dialog Type 2 Size 3 */ {nullptr, Stamp::Arm, 430, Arm<5>},
    /* 29 Comic Border Type 1 */ {nullptr, Stamp::Arm, 550, Arm<6>},
    /* 30 Comic Border Type 2 */ {nullptr, Stamp::Arm, 550, Arm<7>},
    /* 31 Comic Border Type 3 */ {nullptr, Stamp::Arm, 550, Arm<8>},
    /* 32 Cut */ {nullptr, Stamp::Keep, 0, Run<CutPic>},
    /* 33 Copy */ {nullptr, Stamp::Keep, 0, Run<CopyPic>},
    /* 34 Paste (sets the tool "Paste") */ {nullptr, Stamp::Keep, 0, Run<PastePic>},
    /* 35 Capture */ {nullptr, Stamp::Keep, 0, Run<CapScre>},
}};

constexpr int PolygonButton = 18;

}  // namespace

void ClampPolygonSides(Editor& editor) {
  auto& sides = editor.tools.PolygonSides;
  if (!sides) return;
  if (*sides > 20) sides = 20;
  if (*sides < 3) sides = 3;
}

void ToolboxClick(Editor& editor, int index) {
  if (index < 0 || index >= static_cast<int>(kButtons.size())) return;
  const ToolButton& button = kButtons[index];
  // The polygon button leaves a visible selection frame alone.
  if (index != PolygonButton) editor.overlays.selectionFrame.visible = false;
  if (button.tool) editor.setSelectedToolName(button.tool);
  if (button.stamp == Stamp::Disarm) editor.shared.StampActive = 0;
  if (button.stamp == Stamp::Arm) editor.tools.StampSize = button.stampSize;
  button.action(editor);
  if (!button.endsClick) ClampPolygonSides(editor);
}

void BrushTipClick(Editor& editor, int index) {
  if (index < 0 || index > 11) return;
  editor.shared.BrushOption = index;
}

void PaletteClick(Editor& editor, int button, ColourValue colour) {
  if (button == 1) editor.shared.LeftButtonColour = colour;
  if (button == 2) editor.shared.RightButtonColour = colour;
  RefreshColourPanels(editor);
}

void LineStyleClick(Editor& editor, int index) {
  if (index < 0 || index > 4) return;
  editor.canvas.DrawStyle = index;
  editor.overlays.rubberLine.style = index;
}

void FillPatternClick(Editor& editor, int index) {
  // Horizontal, vertical, up diagonal, down diagonal, cross, diagonal cross, solid.
  static constexpr std::array<int, 7> kPatterns{FillHorizontal, FillVertical,  FillUpDiagonal, FillDownDiagonal,
                                                FillCross,      FillDiagonalCross, FillSolid};
  if (index < 0 || index >= static_cast<int>(kPatterns.size())) return;
  editor.tools.FillPattern = kPatterns[index];
}

void ShapeOptionClick(Editor& editor, int index) {
  if (index == 0) editor.tools.FilledShapes = -1;
  if (index == 1) editor.tools.FilledShapes = 0;
}

void ApplyLineWidth(Editor& editor) {
  PictureBox& sample = editor.tools.lineWidthSample;
  int width = editor.tools.lineWidth;
  sample.Cls();
  sample.DrawWidth = width;
  double middle = sample.ScaleHeight() / 2;
  sample.Line(LineFirstPoint | LineColour, 0, middle, 7000, middle, Black);
  editor.canvas.DrawWidth = width;
}

void LineWidthChanged(Editor& editor, int value) {
  editor.tools.lineWidth = std::clamp(value, 1, 20);
  ApplyLineWidth(editor);
}

}  // namespace ink
