// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Conversions between surfaces and QImages, for files, the clipboard and the screen.
#include <QImage>

#include "surface/Surface.h"

namespace ink {

// A QImage that shares the surface's pixels; valid while the surface is unchanged.
QImage WrapAsQImage(const Surface& surface);
QImage ToQImage(const Surface& surface);  // a deep copy
Surface FromQImage(const QImage& image);  // any format; transparent parts are laid over white

}  // namespace ink
