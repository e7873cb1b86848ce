// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "tools/Tools.h"

namespace ink {

namespace {

// Holds the toolbox as one compile-time table and carries out the clicks on it and on the option
// panels. Tool rows are built from the tools' descriptors, while command and stamp rows are
// written out; static assertions then check the table, so a button's number can serve directly as
// its index. A toolbox click looks up its row and applies the effects in a fixed order: tool,
// stamp, action, polygon sides. The panel handlers below write their choice straight into the
// editor's shared state, which the tools read when they draw.
void ResetToNewPicture(Editor& editor) { ResetPicture(editor, ResetMode::AskFirst); }

// Each instantiation is a plain function taking only the editor, so its address fits a row's
// action pointer with the command already bound.
template <Command C>
void Run(Editor& editor) {
  editor.run(C);
}

// The dialog remembers its colour for the run; a cancel leaves the remembered
// colour, which still becomes the left colour.
void SelectColour(Editor& editor) {
  editor.colours.left = ColourDialogColour(editor);
  RefreshColourPanels(editor);
}

using B = ToolboxButton;
using S = StampEffect;

// A tool's button, from its descriptor.
constexpr ToolboxButtonEntry ToolRow(const ToolDescriptor& tool) {
  // Dereferences the optional button, so this may be called only for a descriptor that has one.
  return {.button = tool.button->id,
          .objectName = tool.button->objectName,
          .tip = tool.button->tip,
          .tool = tool.tool,
          .action = tool.button->onClick,
          .keepsPolygonSidesUnclamped = tool.button->keepsPolygonSidesUnclamped};
}
// A command's button: it leaves the tool selected unless it clears it.
constexpr ToolboxButtonEntry CommandRow(B button, std::string_view objectName, std::string_view tip,
                                        void (*action)(Editor&), S stamp = S::Disarm, bool clearsTool = false) {
  // The row's tool is left at its default, Tool::None; with clearsTool set, the click passes that
  // None to selectTool.
  return {.button = button,
          .objectName = objectName,
          .tip = tip,
          .clearsTool = clearsTool,
          .stamp = stamp,
          .action = action};
}
// A stamp's button arms stamp picture `index`, covering a square of `size` canvas pixels.
constexpr ToolboxButtonEntry StampRow(B button, std::string_view objectName, std::string_view tip, int index,
                                      int size) {
  // The size is also the grid step for placing the stamp: picture 0 is 193 by 142 pixels but
  // covers a 200-pixel square.
  return {
      .button = button, .objectName = objectName, .tip = tip, .stamp = S::Arm, .stampIndex = index, .stampSize = size};
}
constexpr bool ClearsTool = true;

// In ToolboxButton order.
constexpr ToolboxButtonEntry kButtons[] = {
    CommandRow(B::NewPicture, "newPicture", "New Picture File", ResetToNewPicture, S::Keep, ClearsTool),
    CommandRow(B::OpenPicture, "openPicture", "Open Picture File", Run<Command::Open>),
    CommandRow(B::SavePicture, "savePicture", "Save Picture File", Run<Command::Save>, S::Disarm, ClearsTool),
    CommandRow(B::PrintPicture, "printPicture", "Print Picture", Run<Command::Print>, S::Disarm, ClearsTool),
    ToolRow(PencilTool),
    ToolRow(BrushTool),
    ToolRow(SmudgeTool),
    ToolRow(FillRegionTool),
    ToolRow(StealColourTool),
    ToolRow(DrawLineTool),
    ToolRow(DrawEllipseTool),
    ToolRow(DrawRectangleTool),
    ToolRow(CloneTool),
    ToolRow(InsertTextTool),
    ToolRow(ViewZoomTool),
    CommandRow(B::SelectColour, "selectColour", "Select Colour", SelectColour, S::Disarm, ClearsTool),
    CommandRow(B::Undo, "undo", "Undo Last", Run<Command::Undo>),
    CommandRow(B::Redo, "redo", "Redo Last Undo", Run<Command::Redo>),
    ToolRow(PolygonTool),
    ToolRow(SelectAreaTool),
    ToolRow(SprayCanTool),
    ToolRow(StippleTool),
    ToolRow(TraceTool),
    StampRow(B::SpeechBalloonSmall, "speechBalloonSmall", "Balloon Dialog Type 1 Size 1", 0, 200),
    StampRow(B::SpeechBalloonMedium, "speechBalloonMedium", "Balloon Dialog Type 1 Size 2", 1, 295),
    StampRow(B::SpeechBalloonLarge, "speechBalloonLarge", "Balloon Dialog Type 1 Size 3", 2, 430),
    StampRow(B::ThoughtBalloonSmall, "thoughtBalloonSmall", "Balloon Dialog Type 2 Size 1", 3, 200),
    StampRow(B::ThoughtBalloonMedium, "thoughtBalloonMedium", "Balloon Dialog Type 2 Size 2", 4, 295),
    StampRow(B::ThoughtBalloonLarge, "thoughtBalloonLarge", "Balloon Dialog Type 2 Size 3", 5, 430),
    StampRow(B::ComicBorder1, "comicBorder1", "Comic Border Type 1", 6, 550),
    StampRow(B::ComicBorder2, "comicBorder2", "Comic Border Type 2", 7, 550),
    StampRow(B::ComicBorder3, "comicBorder3", "Comic Border Type 3", 8, 550),
    CommandRow(B::Cut, "cut", "Cut", Run<Command::Cut>, S::Keep),
    CommandRow(B::Copy, "copy", "Copy", Run<Command::Copy>, S::Keep),
    // Paste selects the Paste tool itself, through the command.
    CommandRow(B::Paste, "paste", "Paste", Run<Command::Paste>, S::Keep),
    CommandRow(B::Capture, "capture", "Capture", Run<Command::CaptureScreen>, S::Keep),
};
// The array takes its length from its rows, so this catches a missing or extra row and keeps the
// loops below within bounds.
static_assert(std::size(kButtons) == ToolboxButtonCount);

// Each row stands at its button's place, no two buttons select one tool, and
// every tool whose descriptor has a button has its row.
constexpr bool RowsInButtonOrder() {
  for (int i = 0; i < ToolboxButtonCount; ++i)
    if (kButtons[i].button != static_cast<ToolboxButton>(i)) return false;
  return true;
}
// ButtonEntry indexes the table by the enum's value, so a row out of place would make a click run
// another button's effects.
static_assert(RowsInButtonOrder());
constexpr bool OneButtonPerTool() {
  // Compares each pair once. Rows with Tool::None are skipped, because command and stamp buttons
  // all share that value.
  for (int i = 0; i < ToolboxButtonCount; ++i)
    for (int j = i + 1; j < ToolboxButtonCount; ++j)
      if (kButtons[i].tool != Tool::None && kButtons[i].tool == kButtons[j].tool) return false;
  return true;
}
static_assert(OneButtonPerTool());
constexpr bool EveryToolButtonInTheToolbox() {
  // Goes the other way, from descriptor to table: a tool left out of the rows finds a different
  // tool at its button's place, and the build stops.
  for (const ToolDescriptor* tool : AllTools)
    if (tool->button && kButtons[static_cast<int>(tool->button->id)].tool != tool->tool) return false;
  return true;
}
static_assert(EveryToolButtonInTheToolbox());

}  // namespace

std::span<const ToolboxButtonEntry> ToolboxButtons() { return kButtons; }

// There is no range check here, so the argument must be a real button below ToolboxButtonCount.
const ToolboxButtonEntry& ButtonEntry(ToolboxButton button) { return kButtons[static_cast<int>(button)]; }

void ToolboxClick(Editor& editor, ToolboxButton which) {
  const ToolboxButtonEntry& button = ButtonEntry(which);
  editor.tools.stamp.floating = FloatingStamp{};  // a stamp still being placed stays where it is
  // The polygon button leaves a visible selection frame alone.
  if (which != ToolboxButton::Polygon) editor.overlays.selectionFrame.visible = false;
  // The tool changes before the action runs, so an action that selects a tool itself, as Paste
  // does, has the last word.
  if (button.tool != Tool::None || button.clearsTool) editor.selectTool(button.tool);
  if (button.stamp == StampEffect::Disarm) editor.tools.stamp.armed = false;
  if (button.stamp == StampEffect::Arm) {
    // Size and index are set together because drawing uses both: the size gives the cell and the
    // square, the index the picture.
    editor.tools.stamp.size = button.stampSize;
    ArmStamp(editor, button.stampIndex);
  }
  if (button.action) button.action(editor);
  // Runs last, after the tool selection and the action, so it clamps whatever side count they
  // leave.
  if (!button.keepsPolygonSidesUnclamped) ClampPolygonSides(editor);
}

void BrushTipClick(Editor& editor, int index) {
  // An index outside the twelve tips leaves the current tip in place.
  if (index < 0 || index > 11) return;
  editor.tools.brush.tip = index;
}

// A button other than left or right changes neither colour, though the panels are still refreshed.
void PaletteClick(Editor& editor, int button, ColourValue colour) {
  if (button == MouseButton::Left) editor.colours.left = colour;
  if (button == MouseButton::Right) editor.colours.right = colour;
  RefreshColourPanels(editor);
}

void LineStyleClick(Editor& editor, int index) {
  if (index < 0 || index > 4) return;
  // The canvas and the rubber line get the same style, so the line shown while dragging matches
  // the one drawn.
  editor.canvas.DrawStyle = index;
  editor.overlays.rubberLine.style = index;
}

void FillPatternClick(Editor& editor, int index) {
  // Horizontal, vertical, up diagonal, down diagonal, cross, diagonal cross, solid.
  static constexpr std::array<int, 7> kPatterns{FillHorizontal, FillVertical,      FillUpDiagonal, FillDownDiagonal,
                                                FillCross,      FillDiagonalCross, FillSolid};
  // The index is a position in the table, not a fill constant: 2 stores FillUpDiagonal and 6
  // stores FillSolid. Anything else keeps the current pattern.
  if (index < 0 || index >= static_cast<int>(kPatterns.size())) return;
  editor.tools.fillPattern = kPatterns[index];
}

// Index 0 means filled and 1 means outline; other values leave the choice unchanged.
void ShapeOptionClick(Editor& editor, int index) {
  if (index == 0) editor.tools.filledShapes = true;
  if (index == 1) editor.tools.filledShapes = false;
}

void LineWidthChanged(Editor& editor, int value) {
  // Out-of-range values are pulled to the nearest end, so 0 becomes 1 and 35 becomes 20. The width
  // is stored before ApplyLineWidth, which is given only the editor.
  editor.tools.lineWidth = std::clamp(value, 1, 20);
  ApplyLineWidth(editor);
}

}  // namespace ink
