// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Text through Qt's font engine, drawn into a surface without anti-aliasing so
// that only the requested colour is written.
#include <QFont>

#include "surface/TextRenderer.h"

namespace ink {

// The Qt font for a lettering font: its point size, styles, and no anti-aliasing.
QFont ToQFont(const FontSpec& wanted);

class QtTextRenderer final : public TextRenderer {
 public:
  Rect draw(Surface& target, int x, int y, std::string_view text, const FontSpec& font, ColourValue colour) override;
  TextSize measure(std::string_view text, const FontSpec& font) override;
};

}  // namespace ink
