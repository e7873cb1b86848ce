// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh editor whose canvas letters through Qt's font engine in a fixed,
// always-installed font, on the offscreen platform.
#include <gtest/gtest.h>

#include "core/Editor.h"
#include "support/FakePlatform.h"
#include "support/QtTestApp.h"
#include "support/SurfaceCompare.h"
#include "surface/QtTextRenderer.h"

namespace ink {

class TextFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestApplication(); }

  TextFixture() {
    editor.canvas.setTextRenderer(&renderer);
    editor.canvas.Font = FontSpec{"DejaVu Sans", 10};
    platform.fonts = {"DejaVu Serif", "comic Neue", "DejaVu Sans", "Bitstream Charter"};
  }

  // The blank canvas with the given pixels set.
  Surface canvasWith(std::initializer_list<std::tuple<int, int, ColourValue>> pixels) const {
    Surface expected(editor.canvas.width(), editor.canvas.height(), White);
    for (auto [x, y, c] : pixels) expected.setPixel(x, y, c);
    return expected;
  }

  FakePlatform platform;
  QtTextRenderer renderer;
  Editor editor{platform};
};

}  // namespace ink
