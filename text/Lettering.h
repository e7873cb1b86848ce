#pragma once
// Comic lettering: the text drawn as layers of copies, plain or with an
// outline, a raised look or a 3D extrusion. Used by the insert-text dialog's
// preview and by its Done, which letters onto the canvas.
#include <string>
#include <string_view>

namespace ink {

class Editor;
class PictureBox;

struct LetteringEffects {
  bool outlined = false;  // "Outlined"
  bool threeD = false;    // "3D effect"
  bool raised = false;    // "Raised"; wins over "3D effect" when both are checked
  int depth = 1;          // extrusion layers of the 3D effect
};

// The 3D angle box. The lettering reads the angle from it and writes the
// reduced angle back, which runs the box's change handler.
class AngleBox {
 public:
  virtual ~AngleBox() = default;
  virtual std::string angleText() const = 0;
  // Must do nothing when the text is unchanged: that is what ends the nesting
  // of redraws that a write starts.
  virtual void setAngleText(const std::string& text) = 0;
};

// Letters `text` on `surface` with its top-left at (x0, y0), in the surface's
// font: the effect layers in RightButtonColour (raised: white and black), the
// face last in LeftButtonColour. Each layer paints a dot at its position first.
// Returns false when the angle box holds a non-digit: the message was shown
// and nothing was drawn.
bool DrawLettering(Editor& editor, PictureBox& surface, double x0, double y0, std::string_view text,
                   const LetteringEffects& effects, AngleBox& angle);

// The direction of the 3D extrusion for an angle in degrees (0 when the angle
// is 0 or less), in surface coordinates where y grows downward.
double ExtrusionDirection(double degrees);

}  // namespace ink
