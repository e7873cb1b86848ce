// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows whose background colour is the program's own (the light greys of
// the main window, its panels and the dialogs, the white rulers and sheet):
// what is drawn straight on that background (captions, check box and option
// texts, slider ticks) is fixed with it, dark on light, so it reads under a
// light and a dark desktop palette alike. Controls with a background of their
// own (text boxes, lists, buttons) keep the desktop's colours.
#include <QColor>
#include <QPalette>

namespace ink {

// The desktop's palette with the background fixed and the text on it fixed
// with it; with `greyWhenDisabled`, captions that cannot be chosen are a
// fixed grey too, where the desktop's disabled colour would vanish.
QPalette OnFixedBackground(QPalette desktop, const QColor& background, bool greyWhenDisabled = false);

// The contrast of two colours as the web's accessibility guidelines measure it, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);

}  // namespace ink
