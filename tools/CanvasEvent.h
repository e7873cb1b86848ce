#pragma once
// One mouse event on the canvas, as the three handlers receive it.
namespace ink {

struct CanvasEvent {
  int button = 0;  // press/release: the button that changed; move: the sum held
  int shift = 0;   // 1 Shift, 2 Ctrl, 4 Alt
  float x = 0;     // canvas pixels; outside the picture while a drag leaves it
  float y = 0;
};

// The clone tool's source is chosen with Alt alone, or with Ctrl alone: many
// window managers take Alt with the left button to move windows.
constexpr bool ChoosesCloneSource(int shift) { return shift == 4 || shift == 2; }

}  // namespace ink
