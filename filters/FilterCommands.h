// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Filters" menu's commands and "Replace Individual Colour": each asks
// what it needs, takes its undo snapshot and runs its pixel function on the
// canvas with the progress bar as the sink. effects/Operations.cpp lists them.
namespace ink {

class Editor;

void BlurCommand(Editor& editor);
void BlurMoreCommand(Editor& editor);
void EmbossCommand(Editor& editor);
void SharpenCommand(Editor& editor);
void SharpenMoreCommand(Editor& editor);
void DiffuseCommand(Editor& editor);
void DiffuseMoreCommand(Editor& editor);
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
