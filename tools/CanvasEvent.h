#pragma once
// One mouse event on the canvas, as the three handlers receive it.
namespace ink {

struct CanvasEvent {
  int button = 0;  // press/release: the button that changed; move: the sum held
  int shift = 0;   // 1 Shift, 2 Ctrl, 4 Alt
  float x = 0;     // canvas pixels; outside the picture while a drag leaves it
  float y = 0;
};

}  // namespace ink
