// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh editor on a white canvas with the undo slots filled, and short
// ways to feed it mouse events as the canvas would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Editor.h"
#include "document/Undo.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"
#include "tools/CanvasMouse.h"

namespace ink {

struct ToolHarness {
  ToolHarness() { ResetHistory(editor); }

  void select(Tool tool) { editor.selectTool(tool); }
  void press(float x, float y, int button = 1, int shift = 0) { CanvasPress(editor, button, shift, x, y); }
  void move(float x, float y, int button = 1, int shift = 0) { CanvasMove(editor, button, shift, x, y); }
  void release(float x, float y, int button = 1, int shift = 0) { CanvasRelease(editor, button, shift, x, y); }
  void drag(float x1, float y1, float x2, float y2, int button = 1) {
    press(x1, y1, button);
    move(x2, y2, button);
    release(x2, y2, button);
  }

  ColourValue at(int x, int y) const { return editor.canvas.image().pixel(x, y); }
  const Surface& canvas() const { return editor.canvas.image(); }

  // Puts a marker in undo slot 0; a snapshot moves it to slot 1.
  void markUndoSlots() { editor.document.undoSnapshots[0] = Surface(1, 1, 0x123456); }
  bool snapshotTaken() const { return editor.document.undoSnapshots[1].width() == 1; }

  FakePlatform platform;
  Editor editor{platform};
};

class ToolTest : public ::testing::Test, public ToolHarness {};

inline constexpr ColourValue Red = 0x0000FF;
inline constexpr ColourValue Green = 0x00FF00;
inline constexpr ColourValue Blue = 0xFF0000;

}  // namespace ink
