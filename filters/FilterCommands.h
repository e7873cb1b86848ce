// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Filters" menu's commands and "Replace Individual Colour": each asks
// what it needs, takes its undo snapshot and runs its pixel function on the
// canvas with the progress bar as the sink. effects/Operations.cpp lists them.
namespace ink {

class Editor;
class Progress;
class Surface;

using ColourFilter = void (*)(Surface&, Progress&);
using NeighbourhoodFilter = void (*)(const Surface&, Surface&, Progress&);

// The menu command of a filter that reworks each pixel, and of one that reads
// the pixels around each: the snapshot, the filter with the progress bar, the
// refresh. A new filter's row in effects/Operations.cpp names
// ColourFilterCommand<ItsPixelFunction> and needs nothing here.
void RunColourFilter(Editor& editor, ColourFilter filter);
void RunNeighbourhoodFilter(Editor& editor, NeighbourhoodFilter filter);
template <ColourFilter Filter>
void ColourFilterCommand(Editor& editor) {
  RunColourFilter(editor, Filter);
}
template <NeighbourhoodFilter Filter>
void NeighbourhoodFilterCommand(Editor& editor) {
  RunNeighbourhoodFilter(editor, Filter);
}

void BlurCommand(Editor& editor);
void BlurMoreCommand(Editor& editor);
void EmbossCommand(Editor& editor);
void SharpenCommand(Editor& editor);
void SharpenMoreCommand(Editor& editor);
void DiffuseCommand(Editor& editor);
void DiffuseMoreCommand(Editor& editor);
// The diffuse commands for a caller that keeps no other copy of the canvas
// (the batch tool): the same pixels and draws, worked in the canvas's own
// pixels rather than from a copy.
void DiffuseInOwnPixels(Editor& editor);
void DiffuseMoreInOwnPixels(Editor& editor);
void BrightnessCommand(Editor& editor);
void AquaCommand(Editor& editor);
void GreyScaleCommand(Editor& editor);
void DesaturateCommand(Editor& editor);
void InvertCommand(Editor& editor);
void BlackAndWhiteCommand(Editor& editor);
void PixelateCommand(Editor& editor);
void CircularCommand(Editor& editor);
void ReplaceIndividualColourCommand(Editor& editor);

}  // namespace ink
