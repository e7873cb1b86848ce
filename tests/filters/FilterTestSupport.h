// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the filter tests: pictures, a progress recorder and an
// editor with the progress bar switched on.
#include <random>
#include <vector>

#include "core/Editor.h"
#include "filters/ProgressSink.h"
#include "support/FakePlatform.h"
#include "surface/Surface.h"

namespace ink {

struct ProgressRecorder final : Progress {
  std::vector<double> values;
  void report(double percent) override { values.push_back(percent); }
};

// Every pixel a random colour (the same for the same seed).
inline Surface NoisePicture(int width, int height, unsigned seed = 1) {
  Surface s(width, height);
  std::mt19937 random(seed);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.setPixel(x, y, static_cast<ColourValue>(random() & 0xFFFFFF));
  return s;
}

struct EditorFixture : ::testing::Test {
  FakePlatform platform;
  Editor editor{platform};
  ProgressRecorder progress;  // sees every ShowProgress call

  void SetUp() override {
    editor.menu[Command::ProgressBar].checked = true;
    editor.filters.observer = &progress;
  }
  void setCanvas(const Surface& picture) { editor.canvas.setPicture(picture); }
  const Surface& canvas() const { return editor.canvas.image(); }
  // Runs a command on a canvas of one colour and returns the colour of its middle pixel.
  ColourValue afterOnFlat(Command command, ColourValue colour) {
    setCanvas(Surface(5, 5, colour));
    editor.run(command);
    return canvas().pixel(2, 2);
  }
};

}  // namespace ink
