#include "effects/Operations.h"

#include "core/Commands.h"
#include "effects/EffectCommands.h"
#include "effects/OnSelection.h"
#include "filters/FilterCommands.h"
#include "filters/FilterValues.h"

namespace ink {

namespace {

const OperationValue BrightnessLevel{
    "V", "0 to 200", [](std::string_view answer) { return BrightnessFactor(std::string(answer)).has_value(); }};
const OperationValue BlockSize{
    "N", "1 to 10", [](std::string_view answer) { return BlockSizeFromAnswer(std::string(answer)).has_value(); }};

const OperationValue LightingPointLevelRadius{
    "X,Y,LEVEL,RADIUS", "a point, LEVEL 0 to 100 and RADIUS 1 to 32767",
    [](std::string_view answer) { return ParseLightingValues(answer).has_value(); }};
const OperationValue MarkerPositions{"R,G,B", "three marker positions 0 to 200 (100 keeps a channel)",
                                     [](std::string_view answer) { return ParseColourLevels(answer).has_value(); }};

// The Lighting tool's press and the colour replacement's Done, with the values given.
void LightingAt(Editor& editor, std::string_view value) {
  if (auto v = ParseLightingValues(value)) LightCanvas(editor, v->x, v->y, v->level, v->radius);
}
void ReplaceColourWith(Editor& editor, std::string_view value) {
  if (auto levels = ParseColourLevels(value)) ApplyColourLevels(editor, *levels);
}

using C = Command;
using M = Submenu;

// In menu order.
const Operation Table[] = {
    {C::Blur, BlurCommand, "blur", "Blur", M::BlurFilters},
    {C::BlurMore, BlurMoreCommand, "blur-more", "Blur More...", M::BlurFilters},
    {C::Emboss, EmbossCommand, "emboss", "Emboss", M::Filters},
    {C::Sharpen, SharpenCommand, "sharpen", "Sharpen", M::SharpenFilters},
    {C::SharpenMore, SharpenMoreCommand, "sharpen-more", "Sharpen More...", M::SharpenFilters},
    {C::Diffuse, DiffuseCommand, "diffuse", "Diffuse", M::DiffuseFilters},
    {C::DiffuseMore, DiffuseMoreCommand, "diffuse-more", "Diffuse More...", M::DiffuseFilters},
    {C::Brightness, BrightnessCommand, "brightness", "Brightness", M::Filters, &BrightnessLevel},
    {C::Aqua, AquaCommand, "aqua", "Aqua", M::Filters},
    {C::GreyScale, GreyScaleCommand, "grey-scale", "Grey Scale", M::Filters},
    {C::Desaturate, DesaturateCommand, "desaturate", "Desaturate", M::Filters},
    {C::Invert, InvertCommand, "invert", "Invert", M::Filters},
    {C::BlackAndWhite, BlackAndWhiteCommand, "black-and-white", "Black and White", M::Filters},
    {C::Pixelate, PixelateCommand, "pixelate", "Pixelate", M::Filters, &BlockSize},
    {C::Circular, CircularCommand, "circular", "Circular", M::Filters, &BlockSize},
    {C::FlipHorizontal, FlipHorizontalCommand, "flip-horizontal", "Horizontal", M::Flip},
    {C::FlipVertical, FlipVerticalCommand, "flip-vertical", "Vertical", M::Flip},
    {C::Rotate, RotateCommand, "rotate", "Rotate", M::Effects},
    {C::ReplaceColour, ReplaceColourCommand, "replace-colour", "Replace Colour", M::Effects, &MarkerPositions,
     ReplaceColourWith},
    {C::Wave, WaveCommand, "wave", "Wave", M::Effects},
    {C::ReplaceIndividualColour, ReplaceIndividualColourCommand, "replace-individual-colour",
     "Replace Individual Colour", M::Effects},
    {C::Lighting, LightingCommand, "lighting", "Lighting", M::Effects, &LightingPointLevelRadius, LightingAt},
    {C::Hammered, HammeredCommand, "hammered", "Hammered", M::Effects},
};

const SubmenuPlace Submenus[] = {
    {M::Filters, M::SpecialEffects, "Filters"}, {M::BlurFilters, M::Filters, "Blur"},
    {M::SharpenFilters, M::Filters, "Sharpen"}, {M::DiffuseFilters, M::Filters, "Diffuse"},
    {M::Effects, M::SpecialEffects, "Effects"}, {M::Flip, M::Effects, "Flip"},
};

}  // namespace

std::span<const Operation> Operations() { return Table; }

std::span<const SubmenuPlace> SpecialEffectsSubmenus() { return Submenus; }

void RegisterOperationCommands(Commands& commands) {
  for (const Operation& op : Table)
    commands.add(op.command,
                 [command = op.command, run = op.run](Editor& editor) { RunOperation(editor, command, run); });
}

const Operation* FindBatchOperation(std::string_view batchName) {
  if (batchName.empty()) return nullptr;
  for (const Operation& op : Table)
    if (op.batchName == batchName) return &op;
  return nullptr;
}

}  // namespace ink
