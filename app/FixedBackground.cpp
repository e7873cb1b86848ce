// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FixedBackground.h"

#include <algorithm>
#include <cmath>

namespace ink {

namespace {

// Captions that cannot be chosen stay grey on the grey, as they always looked.
const QColor DisabledCaption(0x70, 0x70, 0x70);

double Luminance(const QColor& c) {
  auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

}  // namespace

QPalette OnFixedBackground(QPalette desktop, const QColor& background, bool greyWhenDisabled) {
  // Black on a light background, white on a dark one: the higher contrast.
  const QColor text =
      ContrastRatio(background, Qt::black) >= ContrastRatio(background, Qt::white) ? Qt::black : Qt::white;
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    desktop.setColor(group, QPalette::Window, background);
    desktop.setColor(group, QPalette::WindowText, text);
  }
  desktop.setColor(QPalette::Disabled, QPalette::Window, background);
  if (greyWhenDisabled)
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      desktop.setColor(QPalette::Disabled, role, DisabledCaption);
  return desktop;
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace ink
