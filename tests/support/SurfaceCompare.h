#pragma once
// Compares two surfaces and, when they differ, names the first differences
// with both colours, so a failing pixel test explains itself.
#include <gtest/gtest.h>

#include "surface/Surface.h"

namespace ink {

::testing::AssertionResult SameSurface(const Surface& expected, const Surface& actual, int maxReported = 5);

// A surface from rows of characters: '.' white, '#' black, other letters from the map.
Surface SurfaceFromArt(std::initializer_list<const char*> rows);

}  // namespace ink
