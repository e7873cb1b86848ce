// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Compares two surfaces and, when they differ, names the first differences
// with both colours, so a failing pixel test explains itself.
#include <gtest/gtest.h>

#include "surface/Rect.h"
#include "surface/Surface.h"

namespace ink {

::testing::AssertionResult SameSurface(const Surface& expected, const Surface& actual, int maxReported = 5);

// How many pixels have the colour, and the smallest rectangle holding them all.
int CountColour(const Surface& s, ColourValue colour);
Rect BoundsOf(const Surface& s, ColourValue colour);

// A surface from rows of characters: '.' white, '#' black, other letters from the map.
Surface SurfaceFromArt(std::initializer_list<const char*> rows);

}  // namespace ink
