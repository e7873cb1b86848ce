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

void Nothing(Editor&) {}
void ResetToNewPicture(Editor& editor) { ResetPicture(editor, ResetMode::AskFirst); }

template <Command C>
void Run(Editor& editor) {
  editor.run(C);
}

void ShowZoom(Editor& editor) { OpenZoomWindow(editor); }
void ShowTrace(Editor& editor) { OpenTraceWindow(editor); }

// The dialog remembers its colour for the run; a cancel leaves the remembered
// colour, which still becomes the left colour.
void SelectColour(Editor& editor) {
  editor.colours.left = ColourDialogColour(editor);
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

using B = ToolboxButton;
using S = StampEffect;
constexpr bool Keeps = true;

// In ToolboxButton order. A command button's tool column is Tool::None; "clears"
// empties the selection instead of leaving it.
constexpr ToolboxButtonEntry kButtons[] = {
    {B::NewPicture, "newPicture", "New Picture File", Tool::None, true, S::Keep, 0, 0, ResetToNewPicture, false},
    {B::OpenPicture, "openPicture", "Open Picture File", Tool::None, false, S::Disarm, 0, 0, Run<Command::Open>, false},
    {B::SavePicture, "savePicture", "Save Picture File", Tool::None, true, S::Disarm, 0, 0, Run<Command::Save>, false},
    {B::PrintPicture, "printPicture", "Print Picture", Tool::None, true, S::Disarm, 0, 0, Run<Command::Print>, false},
    {B::Pencil, "pencil", "Pencil Tool", Tool::Pencil, false, S::Disarm, 0, 0, Nothing, false},
    {B::Brush, "brush", "Brush Tool", Tool::Brush, false, S::Disarm, 0, 0, Nothing, false},
    {B::Smudge, "smudge", "Smudge", Tool::Smudge, false, S::Disarm, 0, 0, Nothing, false},
    {B::FillRegion, "fillRegion", "Fill Tool", Tool::FillRegion, false, S::Disarm, 0, 0, Nothing, false},
    {B::StealColour, "stealColour", "Steal Colour tool", Tool::StealColour, false, S::Disarm, 0, 0, Nothing, false},
    {B::DrawLine, "drawLine", "Draw Line", Tool::DrawLine, false, S::Disarm, 0, 0, Nothing, false},
    // "Elipse": deliberate spelling of the tip users know; do not correct.
    {B::DrawEllipse, "drawEllipse", "Draw Elipse", Tool::DrawEllipse, false, S::Disarm, 0, 0, Nothing, false},
    {B::DrawRectangle, "drawRectangle", "Draw Rectangle", Tool::DrawRectangle, false, S::Disarm, 0, 0, Nothing, false},
    {B::CloneTool, "cloneTool", "Clone Tool", Tool::CloneTool, false, S::Disarm, 0, 0, Nothing, false},
    {B::InsertText, "insertText", "Insert Text", Tool::InsertText, false, S::Disarm, 0, 0, Nothing, false},
    {B::ZoomWindow, "zoomWindow", "Zoom Window", Tool::ViewZoom, false, S::Disarm, 0, 0, ShowZoom, false},
    {B::SelectColour, "selectColour", "Select Colour", Tool::None, true, S::Disarm, 0, 0, SelectColour, false},
    {B::Undo, "undo", "Undo Last", Tool::None, false, S::Disarm, 0, 0, Run<Command::Undo>, false},
    {B::Redo, "redo", "Redo Last Undo", Tool::None, false, S::Disarm, 0, 0, Run<Command::Redo>, false},
    {B::Polygon, "polygon", "Draw Polygon", Tool::Polygon, false, S::Disarm, 0, 0, AskPolygonSides, false},
    {B::SelectArea, "selectArea", "Select Area To Copy", Tool::SelectArea, false, S::Disarm, 0, 0, Nothing, false},
    {B::SprayCan, "sprayCan", "Spray", Tool::SprayCan, false, S::Disarm, 0, 0, Nothing, false},
    // "Stiple": deliberate spelling of the tip users know; do not correct.
    {B::Stipple, "stipple", "Stiple Brush", Tool::Stipple, false, S::Disarm, 0, 0, Nothing, false},
    {B::Trace, "trace", "Trace", Tool::Trace, false, S::Disarm, 0, 0, ShowTrace, Keeps},
    {B::SpeechBalloonSmall, "speechBalloonSmall", "Balloon Dialog Type 1 Size 1", Tool::None, false, S::Arm, 0, 200,
     Nothing, false},
    {B::SpeechBalloonMedium, "speechBalloonMedium", "Balloon Dialog Type 1 Size 2", Tool::None, false, S::Arm, 1, 295,
     Nothing, false},
    {B::SpeechBalloonLarge, "speechBalloonLarge", "Balloon Dialog Type 1 Size 3", Tool::None, false, S::Arm, 2, 430,
     Nothing, false},
    {B::ThoughtBalloonSmall, "thoughtBalloonSmall", "Balloon Dialog Type 2 Size 1", Tool::None, false, S::Arm, 3, 200,
     Nothing, false},
    {B::ThoughtBalloonMedium, "thoughtBalloonMedium", "Balloon Dialog Type 2 Size 2", Tool::None, false, S::Arm, 4, 295,
     Nothing, false},
    {B::ThoughtBalloonLarge, "thoughtBalloonLarge", "Balloon Dialog Type 2 Size 3", Tool::None, false, S::Arm, 5, 430,
     Nothing, false},
    {B::ComicBorder1, "comicBorder1", "Comic Border Type 1", Tool::None, false, S::Arm, 6, 550, Nothing, false},
    {B::ComicBorder2, "comicBorder2", "Comic Border Type 2", Tool::None, false, S::Arm, 7, 550, Nothing, false},
    {B::ComicBorder3, "comicBorder3", "Comic Border Type 3", Tool::None, false, S::Arm, 8, 550, Nothing, false},
    {B::Cut, "cut", "Cut", Tool::None, false, S::Keep, 0, 0, Run<Command::Cut>, false},
    {B::Copy, "copy", "Copy", Tool::None, false, S::Keep, 0, 0, Run<Command::Copy>, false},
    // Paste selects the Paste tool itself, through the command.
    {B::Paste, "paste", "Paste", Tool::None, false, S::Keep, 0, 0, Run<Command::Paste>, false},
    {B::Capture, "capture", "Capture", Tool::None, false, S::Keep, 0, 0, Run<Command::CaptureScreen>, false},
};
static_assert(std::size(kButtons) == ToolboxButtonCount);

}  // namespace

void ClampPolygonSides(Editor& editor) {
  auto& sides = editor.tools.PolygonSides;
  if (!sides) return;
  if (*sides > 20) sides = 20;
  if (*sides < 3) sides = 3;
}

std::span<const ToolboxButtonEntry> ToolboxButtons() { return kButtons; }

const ToolboxButtonEntry& ButtonEntry(ToolboxButton button) { return kButtons[static_cast<int>(button)]; }

void ToolboxClick(Editor& editor, ToolboxButton which) {
  const ToolboxButtonEntry& button = ButtonEntry(which);
  editor.tools.floatingStamp = FloatingStamp{};  // a stamp still being placed stays where it is
  // The polygon button leaves a visible selection frame alone.
  if (which != ToolboxButton::Polygon) editor.overlays.selectionFrame.visible = false;
  if (button.tool != Tool::None || button.clearsTool) editor.selectTool(button.tool);
  if (button.stamp == StampEffect::Disarm) editor.tools.stampArmed = false;
  if (button.stamp == StampEffect::Arm) {
    editor.tools.StampSize = button.stampSize;
    ArmStamp(editor, button.stampIndex);
  }
  button.action(editor);
  if (!button.keepsPolygonSidesUnclamped) ClampPolygonSides(editor);
}

void BrushTipClick(Editor& editor, int index) {
  if (index < 0 || index > 11) return;
  editor.tools.brushTip = index;
}

void PaletteClick(Editor& editor, int button, ColourValue colour) {
  if (button == 1) editor.colours.left = colour;
  if (button == 2) editor.colours.right = colour;
  RefreshColourPanels(editor);
}

void LineStyleClick(Editor& editor, int index) {
  if (index < 0 || index > 4) return;
  editor.canvas.DrawStyle = index;
  editor.overlays.rubberLine.style = index;
}

void FillPatternClick(Editor& editor, int index) {
  // Horizontal, vertical, up diagonal, down diagonal, cross, diagonal cross, solid.
  static constexpr std::array<int, 7> kPatterns{FillHorizontal, FillVertical,      FillUpDiagonal, FillDownDiagonal,
                                                FillCross,      FillDiagonalCross, FillSolid};
  if (index < 0 || index >= static_cast<int>(kPatterns.size())) return;
  editor.tools.FillPattern = kPatterns[index];
}

void ShapeOptionClick(Editor& editor, int index) {
  if (index == 0) editor.tools.filledShapes = true;
  if (index == 1) editor.tools.filledShapes = false;
}

void LineWidthChanged(Editor& editor, int value) {
  editor.tools.lineWidth = std::clamp(value, 1, 20);
  ApplyLineWidth(editor);
}

}  // namespace ink
