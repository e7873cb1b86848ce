/*
 * Keeps the picture operations as rows of one constant table, which callers walk in order or
 * search by batch name. A row that takes a value points to a description whose check parses the
 * text and keeps only whether that worked. Rows with a run function of their own have the text
 * parsed again there, by the same parser as the check, before it reaches the editor.
 */
#include "filters/Operations.h"

#include "effects/EffectCommands.h"
#include "filters/FilterValues.h"

namespace ink {

namespace {

// The check asks whether the parser gave a result, not whether it is nonzero, so a factor of 0
// still counts as accepted.
const OperationValue BrightnessLevel{"V", "0 to 200", [](std::string_view answer) {
                                       return BrightnessFactor(std::string(answer)).has_value();
                                     }};
// Shared by the pixelate and circular rows: changing the rule changes both.
const OperationValue BlockSize{"N", "1 to 10", [](std::string_view answer) {
                                 return BlockSizeFromAnswer(std::string(answer)).has_value();
                               }};

const OperationValue LightingPointLevelRadius{
    "X,Y,LEVEL,RADIUS", "a point, LEVEL 0 to 100 and RADIUS 1 to 32767",
    [](std::string_view answer) { return ParseLightingValues(answer).has_value(); }};
const OperationValue MarkerPositions{"R,G,B", "three marker positions 0 to 200 (100 keeps a channel)",
                                     [](std::string_view answer) { return ParseColourLevels(answer).has_value(); }};

// The Lighting tool's press and the colour replacement's Done, with the values given.
void LightingAt(Editor& editor, std::string_view value) {
  // Text that does not parse leaves the canvas alone and reports nothing, so a caller that wants
  // to reject it aloud must ask accepts first.
  if (auto v = ParseLightingValues(value)) LightCanvas(editor, v->x, v->y, v->level, v->radius);
}
void ReplaceColourWith(Editor& editor, std::string_view value) {
  if (auto levels = ParseColourLevels(value)) ApplyColourLevels(editor, *levels);
}

// Parent menus: "Filt" is Special Effects > Filters, "Efect" Special Effects > Effects;
// "Blurr", "Sharp" and "Difu" are submenus of "Filt", "Flip" a submenu of "Efect".
const Operation Table[] = {
    {"blur", "Blur", "Blur", "Blurr"},
    {"blur-more", "Blur_more", "Blur More...", "Blurr"},
    {"emboss", "Emoss", "Emboss", "Filt"},
    {"sharpen", "Sharpen", "Sharpen", "Sharp"},
    {"sharpen-more", "Sharpen_more", "Sharpen More...", "Sharp"},
    {"diffuse", "Diffuse", "Diffuse", "Difu"},
    {"diffuse-more", "Diffuse_more", "Diffuse More...", "Difu"},
    {"brightness", "bright", "Brightness", "Filt", &BrightnessLevel},
    {"aqua", "aqua", "Aqua", "Filt"},
    {"grey-scale", "grey", "Grey Scale", "Filt"},
    {"invert", "invert", "Invert", "Filt"},
    {"black-and-white", "BandW", "Black and White", "Filt"},
    {"pixelate", "pixelatew", "Pixelate", "Filt", &BlockSize},
    {"circular", "Cir", "Circular", "Filt", &BlockSize},
    {"flip-horizontal", "Flip_horiz", "Horizontal", "Flip"},
    {"flip-vertical", "Flip_vert", "Vertical", "Flip"},
    {"rotate", "Rotate", "Rotate", "Efect"},
    {"replace-colour", "Rep_col", "Replace Colour", "Efect", &MarkerPositions, ReplaceColourWith},
    {"wave", "WAVE", "Wave", "Efect"},
    {"replace-individual-colour", "RepIndCol", "Replace Individual Colour", "Efect"},
    {"lighting", "Lite", "Lighting", "Efect", &LightingPointLevelRadius, LightingAt},
    {"hammered", "Ham", "Hammered", "Efect"},
};

}  // namespace

std::span<const Operation> Operations() { return Table; }

// The match is exact, case included: "blur-more" finds its row, "Blur-More" gives nullptr. With
// duplicate names the earlier row wins.
const Operation* FindBatchOperation(std::string_view batchName) {
  // Menu-only rows have an empty batch name, so an empty search would otherwise match the first of
  // them.
  if (batchName.empty()) return nullptr;
  // Iterates by reference because the row's address is returned; a copy's would dangle.
  for (const Operation& op : Table)
    if (op.batchName == batchName) return &op;
  return nullptr;
}

}  // namespace ink
