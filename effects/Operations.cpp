// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/Operations.h"

#include "core/Commands.h"
#include "effects/EffectCommands.h"
#include "effects/Flip.h"
#include "effects/OnSelection.h"
#include "filters/ColourFilters.h"
#include "filters/FilterCommands.h"
#include "filters/FilterValues.h"
#include "filters/NeighbourhoodFilters.h"

namespace ink {

namespace {

// The rule text is only shown to people, while the range itself is enforced by BrightnessFactor,
// so the two must change together. BrightnessBand parses with the same function, so an answer
// accepted here also yields a factor there.
const OperationValue BrightnessLevel{
    "V", "0 to 200", [](std::string_view answer) { return BrightnessFactor(std::string(answer)).has_value(); }};
// Shared by the Pixelate and Circular rows below: a change to the text or the check changes both
// operations.
const OperationValue BlockSize{
    "N", "1 to 10", [](std::string_view answer) { return BlockSizeFromAnswer(std::string(answer)).has_value(); }};

// One answer carries all four numbers. LightingAt parses with the same function, so what passes
// this check is what the batch run can use.
const OperationValue LightingPointLevelRadius{
    "X,Y,LEVEL,RADIUS", "a point, LEVEL 0 to 100 and RADIUS 1 to 32767",
    [](std::string_view answer) { return ParseLightingValues(answer).has_value(); }};
// Positions are percentages of a channel: by the rule in ReplaceColours, 50 turns a channel value
// of 200 into 100, and 200 turns it into 400, which is capped at 255.
const OperationValue MarkerPositions{"R,G,B", "three marker positions 0 to 200 (100 keeps a channel)",
                                     [](std::string_view answer) { return ParseColourLevels(answer).has_value(); }};

// The Lighting tool's press and the colour replacement's Done, with the values given.
void LightingAt(Editor& editor, std::string_view value) {
  // A value that does not parse leaves the canvas as it was and reports nothing, so a caller that
  // wants to reject it has to ask the operation's accepts first.
  if (auto v = ParseLightingValues(value)) LightCanvas(editor, v->x, v->y, v->level, v->radius);
}
void ReplaceColourWith(Editor& editor, std::string_view value) {
  // The optional is dereferenced only once it is known to hold levels; a bad value does nothing,
  // as in LightingAt.
  if (auto levels = ParseColourLevels(value)) ApplyColourLevels(editor, *levels);
}

// Band steps with values of their own.
BandStep InvertBand(const BandValues&) {
  // Works in place on the band. The second surface is there only because the BandStep signature
  // has it.
  return [](Surface& band, Surface&) { InvertColours(band); };
}
// The text is parsed once, when the step is made, not again for each band the step is run on.
BandStep BrightnessBand(const BandValues& values) {
  auto factor = BrightnessFactor(std::string(values.value));
  // No factor, no step: an empty BandStep comes back, so the result has to be tested before it is
  // called.
  if (!factor) return {};
  // The number is copied out of the optional, which is gone by the time the step runs.
  return [factor = *factor](Surface& band, Surface&) {
    // The filter's signature wants a progress sink. One made per call means that runs of the step
    // share no state.
    NoProgress quiet;
    Brightness(band, factor, quiet);
  };
}
BandStep FlipHorizontalBand(const BandValues&) {
  // A row is mirrored within itself, so the band has to be as wide as the picture: in a row of 5
  // pixels, column 0 changes places with column 4 and column 2 stays.
  return [](Surface& band, Surface&) { FlipHorizontal(band); };
}
BandStep ReplaceIndividualColourBand(const BandValues& values) {
  // Both values are copied into the step, so it does not refer back to the BandValues it was made
  // from.
  return [left = values.left, right = values.right](Surface& band, Surface&) {
    NoProgress quiet;
    ReplaceIndividualColour(band, left, right, quiet);
  };
}

// The filters that read the rows next to each row, and how many.
constexpr BandWork Neighbours(int reach, BandStep (*step)(const BandValues&)) {
  // With a reach of 2, as for Blur More, the result for rows 10 to 19 depends on rows 8 to 21. A
  // reach smaller than the filter really reads would show as seams between bands.
  return {.inBands = true, .reach = reach, .step = step};
}
// The operations that work each pixel, or each row, on its own.
constexpr BandWork PointWise(BandStep (*step)(const BandValues&)) { return {.inBands = true, .step = step}; }

using C = Command;
using M = Submenu;

// In menu order. Diffuse, Pixelate and the effects without a band row need
// the whole picture: the random sequence, the blocks and the geometry run
// over all of it.
const Operation Table[] = {
    {.command = C::Blur,
     .run = BlurCommand,
     .batchName = "blur",
     .caption = "Blur",
     .parentMenu = M::BlurFilters,
     .band = Neighbours(1, NeighbourhoodBandStep<Blur>)},
    {.command = C::BlurMore,
     .run = BlurMoreCommand,
     .batchName = "blur-more",
     .caption = "Blur More...",
     .parentMenu = M::BlurFilters,
     .band = Neighbours(2, NeighbourhoodBandStep<BlurMore>)},
    {.command = C::Emboss,
     .run = EmbossCommand,
     .batchName = "emboss",
     .caption = "Emboss",
     .parentMenu = M::Filters,
     .band = Neighbours(1, NeighbourhoodBandStep<Emboss>)},
    {.command = C::Sharpen,
     .run = SharpenCommand,
     .batchName = "sharpen",
     .caption = "Sharpen",
     .parentMenu = M::SharpenFilters,
     .band = Neighbours(1, NeighbourhoodBandStep<Sharpen>)},
    {.command = C::SharpenMore,
     .run = SharpenMoreCommand,
     .batchName = "sharpen-more",
     .caption = "Sharpen More...",
     .parentMenu = M::SharpenFilters,
     .band = Neighbours(1, NeighbourhoodBandStep<SharpenMore>)},
    {.command = C::Diffuse,
     .run = DiffuseCommand,
     .batchName = "diffuse",
     .caption = "Diffuse",
     .parentMenu = M::DiffuseFilters,
     .batchRun = [](Editor& editor, std::string_view) { DiffuseInOwnPixels(editor); }},
    {.command = C::DiffuseMore,
     .run = DiffuseMoreCommand,
     .batchName = "diffuse-more",
     .caption = "Diffuse More...",
     .parentMenu = M::DiffuseFilters,
     .batchRun = [](Editor& editor, std::string_view) { DiffuseMoreInOwnPixels(editor); }},
    {.command = C::Brightness,
     .run = BrightnessCommand,
     .batchName = "brightness",
     .caption = "Brightness",
     .parentMenu = M::Filters,
     .value = &BrightnessLevel,
     .band = PointWise(BrightnessBand)},
    {.command = C::Aqua,
     .run = AquaCommand,
     .batchName = "aqua",
     .caption = "Aqua",
     .parentMenu = M::Filters,
     .band = PointWise(PointBandStep<Aqua>)},
    {.command = C::GreyScale,
     .run = GreyScaleCommand,
     .batchName = "grey-scale",
     .caption = "Grey Scale",
     .parentMenu = M::Filters,
     .band = PointWise(PointBandStep<GreyScale>)},
    {.command = C::Desaturate,
     .run = DesaturateCommand,
     .batchName = "desaturate",
     .caption = "Desaturate",
     .parentMenu = M::Filters,
     .band = PointWise(PointBandStep<Desaturate>)},
    {.command = C::Invert,
     .run = InvertCommand,
     .batchName = "invert",
     .caption = "Invert",
     .parentMenu = M::Filters,
     .band = PointWise(InvertBand)},
    {.command = C::BlackAndWhite,
     .run = BlackAndWhiteCommand,
     .batchName = "black-and-white",
     .caption = "Black and White",
     .parentMenu = M::Filters,
     .band = PointWise(PointBandStep<BlackAndWhite>)},
    {.command = C::Pixelate,
     .run = PixelateCommand,
     .batchName = "pixelate",
     .caption = "Pixelate",
     .parentMenu = M::Filters,
     .value = &BlockSize},
    {.command = C::Circular,
     .run = CircularCommand,
     .batchName = "circular",
     .caption = "Circular",
     .parentMenu = M::Filters,
     .value = &BlockSize},
    {.command = C::FlipHorizontal,
     .run = FlipHorizontalCommand,
     .batchName = "flip-horizontal",
     .caption = "Horizontal",
     .parentMenu = M::Flip,
     .band = {.inBands = true, .mirrorsColumns = true, .step = FlipHorizontalBand}},
    // The point-wise steps do not mind where a row is.
    {.command = C::FlipVertical,
     .run = FlipVerticalCommand,
     .batchName = "flip-vertical",
     .caption = "Vertical",
     .parentMenu = M::Flip,
     .band = {.inBands = true, .mirrorsRows = true}},
    {.command = C::Rotate, .run = RotateCommand, .batchName = "rotate", .caption = "Rotate", .parentMenu = M::Effects},
    {.command = C::ReplaceColour,
     .run = ReplaceColourCommand,
     .batchName = "replace-colour",
     .caption = "Replace Colour",
     .parentMenu = M::Effects,
     .value = &MarkerPositions,
     .batchRun = ReplaceColourWith},
    {.command = C::Wave, .run = WaveCommand, .batchName = "wave", .caption = "Wave", .parentMenu = M::Effects},
    // It leaves the picture's outer ring alone: one row beyond a band tells
    // whether the band's edge is the picture's.
    {.command = C::ReplaceIndividualColour,
     .run = ReplaceIndividualColourCommand,
     .batchName = "replace-individual-colour",
     .caption = "Replace Individual Colour",
     .parentMenu = M::Effects,
     .band = Neighbours(1, ReplaceIndividualColourBand)},
    {.command = C::Lighting,
     .run = LightingCommand,
     .batchName = "lighting",
     .caption = "Lighting",
     .parentMenu = M::Effects,
     .value = &LightingPointLevelRadius,
     .batchRun = LightingAt},
    {.command = C::Hammered,
     .run = HammeredCommand,
     .batchName = "hammered",
     .caption = "Hammered",
     .parentMenu = M::Effects},
};

// A parent's row comes before the rows of the submenus inside it, so one pass in order meets
// Filters before Blur and Effects before Flip. SpecialEffects is the root and has no row. A menu
// used as parentMenu in the table above needs its row here.
const SubmenuPlace Submenus[] = {
    {M::Filters, M::SpecialEffects, "Filters"}, {M::BlurFilters, M::Filters, "Blur"},
    {M::SharpenFilters, M::Filters, "Sharpen"}, {M::DiffuseFilters, M::Filters, "Diffuse"},
    {M::Effects, M::SpecialEffects, "Effects"}, {M::Flip, M::Effects, "Flip"},
};

}  // namespace

// The span views a static array, so it and pointers to its rows stay valid while the program runs.
std::span<const Operation> Operations() { return Table; }

std::span<const SubmenuPlace> SpecialEffectsSubmenus() { return Submenus; }

// Handlers go through RunOperation instead of calling run directly; that is where the selection
// preference takes effect. The lambda copies the command and the function pointer, so it holds no
// reference to the loop's row.
void RegisterOperationCommands(Commands& commands) {
  for (const Operation& op : Table)
    commands.add(op.command,
                 [command = op.command, run = op.run](Editor& editor) { RunOperation(editor, command, run); });
}

// An exact, case-sensitive match over the table: "blur-more" is found, "Blur More" is not. The
// first match wins, so a repeated batch name would hide the later row.
const Operation* FindBatchOperation(std::string_view batchName) {
  // A menu-only operation has an empty batch name, which an empty query would otherwise match.
  if (batchName.empty()) return nullptr;
  for (const Operation& op : Table)
    if (op.batchName == batchName) return &op;
  return nullptr;
}

}  // namespace ink
