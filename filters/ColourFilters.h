// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The filters that recolour each pixel from its own colour alone. Each works
// in place on the whole picture and reports the progress values of its
// column loop (columns 0 to W, or 1 to W - 2) through the sink.
#include "filters/ProgressSink.h"
#include "surface/Colour.h"
#include "surface/Surface.h"

namespace ink {

// "Invert": every channel v becomes v XOR 192 (the picture XORed into silver). No progress.
void InvertColours(Surface& picture);
// "Grey Scale": r' = g b / 256, g' = b r' / 256, b' = r' g' / 256.
void GreyScale(Surface& picture, Progress& progress);
// "Desaturate": every channel becomes the luminance 0.299 r + 0.587 g + 0.114 b
// (ITU-R BT.601), computed exactly and rounded to the nearest, halves to even.
void Desaturate(Surface& picture, Progress& progress);
// "Aqua": r' = (g - b)^2 / 125, g' = (r' - b)^2 / 125, b' = (r' - g')^2 / 125.
void Aqua(Surface& picture, Progress& progress);
// "Black and White": black where every channel is below 200, else white.
void BlackAndWhite(Surface& picture, Progress& progress);
// "Brightness": each channel times the single-precision factor (the product in double).
void Brightness(Surface& picture, float factor, Progress& progress);
// "Replace Individual Colour": pixels of exactly `from` become `to`, except on the outer ring.
void ReplaceIndividualColour(Surface& picture, ColourValue from, ColourValue to, Progress& progress);

}  // namespace ink
