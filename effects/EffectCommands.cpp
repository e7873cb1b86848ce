// SPDX-License-Identifier: GPL-3.0-or-later
// The "Effects" menu's commands: flips, rotation and wave take an undo
// snapshot and rework the canvas; Hammered takes none; Lighting arms a canvas
// tool; Replace Colour opens its window.
#include "effects/EffectCommands.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/Commands.h"
#include "core/Editor.h"
#include "document/Undo.h"
#include "effects/ColourReplacement.h"
#include "effects/Flip.h"
#include "effects/Hammer.h"
#include "effects/Lighting.h"
#include "effects/Rotate.h"
#include "effects/Wave.h"
#include "filters/Progress.h"
#include "surface/Numbers.h"

namespace ink {

namespace {

// The result becomes the canvas's picture straight from memory: no work file
// beside the program, whose folder is read-only once installed. The image is
// mirrored where it lies, so a canvas no snapshot shares needs no second buffer.
void FlipCommand(Editor& editor, void (*flip)(Surface&)) {
  TakeUndoSnapshot(editor);
  flip(editor.canvas.image());
  editor.canvas.setPicture(editor.canvas.image());
}

std::vector<double> Numbers(std::string_view text) {
  std::vector<double> out;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    std::string_view part =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    double v = 0;
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (part.empty() || error != std::errc() || end != part.data() + part.size() || !std::isfinite(v)) return {};
    out.push_back(v);
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

}  // namespace

void RotateCommand(Editor& editor) {
  TakeUndoSnapshot(editor);
  Surface turned;
  EditorProgress progress(editor);
  RotatePicture(editor.canvas.image(), turned, RotateAngle, progress);
  editor.canvas.clearPicture();
  editor.canvas.setPicture(turned);
}

void WaveCommand(Editor& editor) {
  TakeUndoSnapshot(editor);
  EditorProgress progress(editor);
  WaveOnBox(editor.canvas, progress);
  editor.canvas.Refresh();
}

// No undo snapshot: Undo after it goes back to the snapshot of the command before.
void HammeredCommand(Editor& editor) {
  editor.filters.progressPercent = 0;
  EditorProgress progress(editor);
  HammerEffect(editor.canvas.image(), progress);
  editor.canvas.Refresh();
}

void ApplyColourLevels(Editor& editor, const ColourLevels& levels) {
  if (AllLevelsAtMiddle(levels)) return;
  TakeUndoSnapshot(editor);
  editor.effects.RedLevel = levels.red;
  editor.effects.GreenLevel = levels.green;
  editor.effects.BlueLevel = levels.blue;
  EditorProgress progress(editor);
  ReplaceColours(editor.canvas.image(), levels, progress);
  editor.canvas.Refresh();
}

void ColourReplacementDone(Editor& editor, const ColourReplacementModel& model) {
  ApplyColourLevels(editor, model.levels());
  editor.platform.closeToolWindow(ToolWindow::ColourReplacement);
}

void ColourReplacementCancel(Editor& editor) { editor.platform.closeToolWindow(ToolWindow::ColourReplacement); }

void LightCanvas(Editor& editor, float x, float y, double level, double radius) {
  auto acceptedLevel = AcceptedLightingLevel(level);
  auto acceptedRadius = AcceptedLightingRadius(radius);
  if (!acceptedLevel || !acceptedRadius) return;
  EditorProgress progress(editor);
  LightDisc(editor.canvas.image(), x, y, *acceptedLevel, *acceptedRadius, progress);
  editor.canvas.Refresh();
}

void LightingEffect(Editor& editor, float x, float y) {
  // A cancelled box or an answer without a number reads as 0.
  auto levelText = editor.platform.inputBox("Enter Brightness Level (0-100)", "Brightness", "50");
  const double level = levelText ? LeadingNumber(*levelText) : 0;
  if (!AcceptedLightingLevel(level)) return;
  auto radiusText = editor.platform.inputBox("Enter Radius ", "Light Radius", "50");
  LightCanvas(editor, x, y, level, radiusText ? LeadingNumber(*radiusText) : 0);
}

std::optional<LightingValues> ParseLightingValues(std::string_view text) {
  std::vector<double> v = Numbers(text);
  if (v.size() != 4 || !AcceptedLightingLevel(v[2]) || !AcceptedLightingRadius(v[3])) return std::nullopt;
  return LightingValues{static_cast<float>(v[0]), static_cast<float>(v[1]), v[2], v[3]};
}

std::optional<ColourLevels> ParseColourLevels(std::string_view text) {
  std::vector<double> v = Numbers(text);
  if (v.size() != 3) return std::nullopt;
  for (double p : v)
    if (p < 0 || p > 200) return std::nullopt;
  return ColourLevels{static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])};
}

void FlipHorizontalCommand(Editor& editor) { FlipCommand(editor, FlipHorizontal); }
void FlipVerticalCommand(Editor& editor) { FlipCommand(editor, FlipVertical); }
void LightingCommand(Editor& editor) { editor.selectTool(Tool::Lighting); }
void ReplaceColourCommand(Editor& editor) { editor.platform.showToolWindow(ToolWindow::ColourReplacement); }

}  // namespace ink
