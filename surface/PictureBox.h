// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture box: a kept image with a pen, a fill, a font and a coordinate
// scale, and the drawing operations the program uses on it (Line, Circle,
// PSet, Point, Print, Cls). Every operation reports the pixels it changed
// into dirty(), which drives the repaint.
#include <optional>
#include <string>
#include <string_view>

#include "surface/Colour.h"
#include "surface/Rect.h"
#include "surface/Surface.h"
#include "surface/TextRenderer.h"

namespace ink {

enum class ScaleUnit { User = 0, Twips = 1, Pixels = 3, Centimetres = 7 };

// FillStyle values.
enum FillStyles {
  FillSolid = 0,
  FillTransparent = 1,
  FillHorizontal = 2,
  FillVertical = 3,
  FillUpDiagonal = 4,
  FillDownDiagonal = 5,
  FillCross = 6,
  FillDiagonalCross = 7
};
// DrawStyle values; the dashed ones apply at DrawWidth 1 only.
enum DrawStyles { DrawSolid = 0, DrawDash = 1, DrawDot = 2, DrawDashDot = 3, DrawDashDotDot = 4 };

// Line flag bits.
enum LineFlags { LineFirstPoint = 0x04, LineColour = 0x02, LineOutline = 0x10, LineFilled = 0x20 };
// A line in the colour given, its first point drawn too: what the drawing tools draw.
inline constexpr int LineInColour = LineFirstPoint | LineColour;
// Circle flag values used by the program.
enum CircleFlags { CircleWithColour = 2, CircleArcFullTurn = 66, CircleEllipse = 258 };
enum CircleFlagBits { CircleColour = 0x02, CircleStart = 0x40, CircleEnd = 0x80, CircleAspect = 0x100 };

class PictureBox {
 public:
  PictureBox() = default;
  PictureBox(int width, int height, ColourValue back = White);

  // --- the kept image and the assigned picture --------------------------
  const Surface& image() const { return image_; }
  Surface& image() { return image_; }  // direct pixel access; call markDirty for what you change
  const Surface& picture() const { return picture_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

  // Assigning a picture replaces the image; with AutoSize the box takes its size,
  // otherwise the picture is drawn at the top-left over BackColor.
  void setPicture(const Surface& picture);
  void clearPicture();  // assigns an empty picture (the image keeps its pixels until Cls)
  // Replaces the kept image directly (undo, filters that build a new picture).
  void setImage(const Surface& image);
  // New pixel size; the kept image stays at the top-left, enlarged area shows BackColor.
  void resize(int width, int height);

  void Cls();  // erase drawing back to the picture or BackColor; CurrentX = CurrentY = 0

  // --- drawing state -----------------------------------------------------
  ColourValue ForeColor = Black;
  ColourValue BackColor = White;
  ColourValue FillColor = Black;
  int FillStyle = FillTransparent;
  int DrawWidth = 1;
  int DrawStyle = DrawSolid;
  bool AutoSize = true;
  FontSpec Font;
  double CurrentX = 0;
  double CurrentY = 0;

  // --- scale ---------------------------------------------------------------
  ScaleUnit scaleMode() const { return scaleMode_; }
  void setScaleMode(ScaleUnit unit);  // Pixels, Twips or Centimetres; origin 0,0
  // A user scale: (left, top) is the top-left corner, width and height span the box.
  void setUserScale(double left, double top, double width, double height);
  double ScaleWidth() const;
  double ScaleHeight() const;
  double ScaleLeft() const { return scaleLeft_; }
  // Converts a length between units (User means this box's own scale).
  double ScaleX(double value, ScaleUnit from, ScaleUnit to) const;
  double ScaleY(double value, ScaleUnit from, ScaleUnit to) const;
  // Scale coordinates to pixel coordinates (unrounded).
  double toPixelX(double x) const;
  double toPixelY(double y) const;
  double pixelLengthX(double len) const;  // a horizontal length in pixels
  double pixelLengthY(double len) const;

  // --- operations (coordinates in the box's scale) ------------------------
  // flags: see LineFlags; 4 line in ForeColor, 6 in colour, 22 outlined box in colour
  // with the inside in FillColor/FillStyle, 36 filled box in ForeColor, 38 in colour.
  // Without LineFirstPoint the line starts at CurrentX/CurrentY. A line or outline
  // has DrawWidth and DrawStyle; a filled box is the inclusive rectangle between
  // its corners whatever the pen. CurrentX/CurrentY end at (x2, y2).
  void Line(int flags, double x1, double y1, double x2, double y2, ColourValue colour = Black);
  // Line from the current point (flags without LineFirstPoint).
  void LineTo(double x2, double y2, ColourValue colour) { Line(LineColour, CurrentX, CurrentY, x2, y2, colour); }
  // 2 circle (inside as for Line 22), 66 full-turn arc outline, 258 ellipse with aspect
  // = vertical / horizontal radius (radius is horizontal when aspect < 1, else vertical).
  // Flag bits: 0x02 colour given, 0x40 start given, 0x80 end given, 0x100 aspect given.
  // An arc (start or end given) runs counter-clockwise from start to end (radians,
  // end defaults to a full turn) and is never filled; a negative angle also draws
  // the radius to that end. CurrentX/CurrentY end at the centre.
  void Circle(int flags, double x, double y, double radius, ColourValue colour, double start = 0, double end = 0,
              double aspect = 1.0);
  void PSet(double x, double y, ColourValue colour);  // a dot of DrawWidth; CurrentX/Y = x, y
  ColourValue Point(double x, double y) const;
  // Text at CurrentX/CurrentY in Font and ForeColor, no background; then the
  // current point moves to the left edge of the next line.
  void Print(std::string_view text);
  void Print(double number);  // written with a space before and after

  void setTextRenderer(TextRenderer* renderer) { text_ = renderer; }
  TextRenderer* textRenderer() const { return text_; }

  // --- change tracking -----------------------------------------------------
  void markDirty(Rect r) {
    dirty_ = dirty_.united(r.intersected(image_.bounds()));
    ++revision_;
  }
  void markAllDirty() {
    dirty_ = image_.bounds();
    ++revision_;
  }
  // Grows with every change reported (and every repaint asked for): what
  // waits for the picture to stay still compares it.
  unsigned long long revision() const { return revision_; }
  Rect dirty() const { return dirty_; }
  Rect takeDirty() {
    Rect r = dirty_;
    dirty_ = {};
    return r;
  }
  void Refresh() { markAllDirty(); }

 private:
  Surface image_;
  Surface picture_;
  ScaleUnit scaleMode_ = ScaleUnit::Pixels;
  double scaleLeft_ = 0, scaleTop_ = 0;
  double userWidth_ = 0, userHeight_ = 0;  // only for ScaleUnit::User
  TextRenderer* text_ = nullptr;
  Rect dirty_;
  unsigned long long revision_ = 0;

  // A dashed line that starts where the last one ended carries on its pattern,
  // so a stroke of many short segments keeps an even dash.
  void drawPenLine(double px1, double py1, double px2, double py2, ColourValue colour);
  void endDashRun() {
    dashOpen_ = false;
    endPaint_.reset();
  }
  bool dashOpen_ = false;
  int dashStyle_ = 0;
  long long dashPhase_ = 0;
  double dashEndX_ = 0, dashEndY_ = 0;
  // The run's end pixel when the pattern has a gap there: painted all the same,
  // and given back to the pattern when a segment carries the run on.
  struct EndPaint {
    int x, y;
    ColourValue before, painted;
  };
  std::optional<EndPaint> endPaint_;
};

}  // namespace ink
