// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One mouse event on the canvas, as the three handlers receive it.
namespace ink {

// The mouse buttons as the handlers count them: a press or a release names
// the one that changed, a move the sum of those held.
namespace MouseButton {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Middle = 4;
}  // namespace MouseButton

// The modifier keys held, summed.
namespace Modifier {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
}  // namespace Modifier

struct CanvasEvent {
  int button = 0;  // press/release: the button that changed; move: the sum held (MouseButton::)
  int shift = 0;   // the modifiers held (Modifier::)
  float x = 0;     // canvas pixels; outside the picture while a drag leaves it
  float y = 0;
};

// The clone tool's source is chosen with Alt alone, or with Ctrl alone: many
// window managers take Alt with the left button to move windows.
constexpr bool ChoosesCloneSource(int shift) { return shift == Modifier::Alt || shift == Modifier::Ctrl; }

}  // namespace ink
