#include "filters/Operations.h"

#include "filters/FilterValues.h"

namespace ink {

namespace {

const OperationValue BrightnessLevel{"V", "0 to 200", [](std::string_view answer) {
                                       return BrightnessFactor(std::string(answer)).has_value();
                                     }};
const OperationValue BlockSize{"N", "1 to 10", [](std::string_view answer) {
                                 return BlockSizeFromAnswer(std::string(answer)).has_value();
                               }};

// Parent menus: "Filt" is Special Effects > Filters, "Efect" Special Effects > Effects;
// "Blurr", "Sharp" and "Difu" are submenus of "Filt".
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
    {"replace-individual-colour", "RepIndCol", "Replace Individual Colour", "Efect"},
};

}  // namespace

std::span<const Operation> Operations() { return Table; }

const Operation* FindBatchOperation(std::string_view batchName) {
  if (batchName.empty()) return nullptr;
  for (const Operation& op : Table)
    if (op.batchName == batchName) return &op;
  return nullptr;
}

}  // namespace ink
