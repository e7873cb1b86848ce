// SPDX-License-Identifier: GPL-3.0-or-later
// The "Filters" menu's commands and "Replace Individual Colour": each asks
// what it needs, takes its undo snapshot, and runs its pixel function on the
// canvas with the progress bar as the sink.
#include "filters/FilterCommands.h"

#include "core/Editor.h"
#include "document/Undo.h"
#include "filters/BlockFilters.h"
#include "filters/ColourFilters.h"
#include "filters/EditorRandom.h"
#include "filters/FilterValues.h"
#include "filters/NeighbourhoodFilters.h"
#include "filters/Progress.h"

namespace ink {

namespace {

using RandomFilter = void (*)(const Surface&, Surface&, RandomSource&, Progress&);
using BlockFilter = void (*)(PictureBox&, int, Progress&);

void RunRandomFilter(Editor& editor, RandomFilter filter) {
  TakeUndoSnapshot(editor);
  CopyCanvasToFilterSource(editor);
  EditorProgress progress(editor);
  EditorRandom random(editor);
  filter(editor.filters.filterSource, editor.canvas.image(), random, progress);
  editor.canvas.Refresh();
}

using InPlaceRandomFilter = void (*)(Surface&, RandomSource&, Progress&);

// As RunRandomFilter, its progress included, with the canvas as the source:
// no copy of it is made.
void RunRandomFilterInPlace(Editor& editor, InPlaceRandomFilter filter) {
  TakeUndoSnapshot(editor);
  CopyCanvasToFilterSource(editor);
  editor.filters.filterSource = Surface();  // it shares the canvas's pixels, which a write would copy
  EditorProgress progress(editor);
  EditorRandom random(editor);
  filter(editor.canvas.image(), random, progress);
  editor.canvas.Refresh();
}

void RunBlockFilter(Editor& editor, BlockFilter filter) {
  auto size = BlockSizeFromAnswer(editor.platform.inputBox("Enter Value (1-10)", "Pixel Size", "5"));
  if (!size) return;
  TakeUndoSnapshot(editor);
  EditorProgress progress(editor);
  filter(editor.canvas, *size, progress);
}

}  // namespace

// Colour filters end with a refresh, so their result shows at once.
void RunColourFilter(Editor& editor, ColourFilter filter) {
  TakeUndoSnapshot(editor);
  EditorProgress progress(editor);
  filter(editor.canvas.image(), progress);
  editor.canvas.Refresh();
}

// Neighbourhood filters read the grid that CopyCanvasToFilterSource() fills. They end with a
// refresh too: nothing else would repaint the canvas (a closing menu is
// restored from the window's own copy), so the screen would keep showing the
// picture from before the filter while Save writes the new one.
void RunNeighbourhoodFilter(Editor& editor, NeighbourhoodFilter filter) {
  TakeUndoSnapshot(editor);
  CopyCanvasToFilterSource(editor);
  EditorProgress progress(editor);
  filter(editor.filters.filterSource, editor.canvas.image(), progress);
  editor.canvas.Refresh();
}

void InvertCommand(Editor& editor) {
  TakeUndoSnapshot(editor);
  // A copy of the canvas, inverted, becomes the canvas's picture.
  Surface inverted = editor.canvas.image();
  InvertColours(inverted);
  editor.canvas.setPicture(inverted);
  editor.canvas.Refresh();
}

// No undo snapshot: Undo after it restores the picture before the last command that took one.
void BrightnessCommand(Editor& editor) {
  auto factor = BrightnessFactor(editor.platform.inputBox(
      "Enter Brightness Level (0-200), below 100 darker, above 100 lighter", "Brightness", "100"));
  if (!factor) return;
  EditorProgress progress(editor);
  Brightness(editor.canvas.image(), *factor, progress);
  editor.canvas.Refresh();
}

void ReplaceIndividualColourCommand(Editor& editor) {
  TakeUndoSnapshot(editor);
  EditorProgress progress(editor);
  ReplaceIndividualColour(editor.canvas.image(), editor.colours.left, editor.colours.right, progress);
  editor.canvas.Refresh();
}

void GreyScaleCommand(Editor& editor) { RunColourFilter(editor, GreyScale); }
void DesaturateCommand(Editor& editor) { RunColourFilter(editor, Desaturate); }
void AquaCommand(Editor& editor) { RunColourFilter(editor, Aqua); }
void BlackAndWhiteCommand(Editor& editor) { RunColourFilter(editor, BlackAndWhite); }
void BlurCommand(Editor& editor) { RunNeighbourhoodFilter(editor, Blur); }
void BlurMoreCommand(Editor& editor) { RunNeighbourhoodFilter(editor, BlurMore); }
void SharpenCommand(Editor& editor) { RunNeighbourhoodFilter(editor, Sharpen); }
void SharpenMoreCommand(Editor& editor) { RunNeighbourhoodFilter(editor, SharpenMore); }
void EmbossCommand(Editor& editor) { RunNeighbourhoodFilter(editor, Emboss); }
void DiffuseCommand(Editor& editor) { RunRandomFilter(editor, Diffuse); }
void DiffuseMoreCommand(Editor& editor) { RunRandomFilter(editor, DiffuseMore); }
void DiffuseInOwnPixels(Editor& editor) { RunRandomFilterInPlace(editor, DiffuseInPlace); }
void DiffuseMoreInOwnPixels(Editor& editor) { RunRandomFilterInPlace(editor, DiffuseMoreInPlace); }
void PixelateCommand(Editor& editor) { RunBlockFilter(editor, PixelateBlocks); }
void CircularCommand(Editor& editor) { RunBlockFilter(editor, CircularBlocks); }

}  // namespace ink
