// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rendering text into a surface is the one pixel job handed to the platform's
// font engine. The surface code only sees this interface.
#include <string>
#include <string_view>

#include "surface/Colour.h"
#include "surface/Rect.h"

namespace ink {

class Surface;

struct FontSpec {
  std::string name = "Lucida Handwriting";
  double size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  bool operator==(const FontSpec&) const = default;
};

struct TextSize {
  int width = 0;
  int height = 0;
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // Draws one line of text with its top-left at (x, y), no background, no
  // anti-aliasing (only the given colour is written). Returns the changed pixels.
  virtual Rect draw(Surface& target, int x, int y, std::string_view text, const FontSpec& font, ColourValue colour) = 0;
  // Width and line height of the text in pixels.
  virtual TextSize measure(std::string_view text, const FontSpec& font) = 0;
};

}  // namespace ink
