// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/PictureBox.h"

#include <cmath>

#include "surface/Numbers.h"

namespace ink {

// Keeps two surfaces: image_, which is drawn on, and picture_, the background that Cls lays back
// under a cleared image. Calls that replace or resize the image mark all of it dirty, while Print
// marks just the rectangle it drew. Coordinates arrive in the current scale: toPixelX and toPixelY
// take off the scale's origin and pass the rest to pixelLengthX and pixelLengthY, which Point and
// Print rely on. A user scale stretches its own width and height over the image, so its factor
// follows the image size; the other units have a fixed size per pixel.
PictureBox::PictureBox(int width, int height, ColourValue back) : BackColor(back), image_(width, height, back) {}

void PictureBox::setPicture(const Surface& picture) {
  if (AutoSize) {
    image_ = picture;
    // Kept as a snapshot, so the picture shares no buffer with the image and
    // the first stroke copies nothing (the undo history shares its tiles).
    picture_ = picture.isSnapshot() || picture.empty() || !image_.takesSnapshots() ? picture : image_.snapshot();
  } else {
    picture_ = picture;
    const Surface rows = picture.flattened();  // a snapshot is laid out here, not kept laid out
    // Without AutoSize the box keeps its size: a larger picture is cropped at the right and
    // bottom, a smaller one leaves BackColor around it.
    Surface fresh(image_.width(), image_.height(), BackColor);
    for (int y = 0; y < std::min(rows.height(), fresh.height()); ++y)
      for (int x = 0; x < std::min(rows.width(), fresh.width()); ++x) fresh.row(y)[x] = rows.row(y)[x];
    image_ = fresh;
  }
  markAllDirty();
}

// The image keeps its pixels; the picture is gone from the next Cls on.
void PictureBox::clearPicture() { picture_ = Surface(); }

void PictureBox::setImage(const Surface& image) {
  image_ = image;
  markAllDirty();
}

void PictureBox::resize(int width, int height) {
  if (width == image_.width() && height == image_.height()) return;
  image_.resize(width, height, BackColor);
  markAllDirty();
}

void PictureBox::Cls() {
  int w = image_.width(), h = image_.height();
  Surface fresh(w, h, BackColor);
  if (!picture_.empty()) {
    const Surface rows = picture_.flattened();  // a snapshot is laid out here, not kept laid out
    int cw = std::min(w, rows.width()), ch = std::min(h, rows.height());
    for (int y = 0; y < ch; ++y)
      for (int x = 0; x < cw; ++x) fresh.row(y)[x] = rows.row(y)[x];
  }
  image_ = fresh;
  CurrentX = CurrentY = 0;
  endDashRun();
  markAllDirty();
}

void PictureBox::setScaleMode(ScaleUnit unit) {
  // A user scale needs extents, which come through setUserScale, so asking for it here falls back
  // to pixels.
  scaleMode_ = unit == ScaleUnit::User ? ScaleUnit::Pixels : unit;
  scaleLeft_ = scaleTop_ = 0;
}

void PictureBox::setUserScale(double left, double top, double width, double height) {
  scaleMode_ = ScaleUnit::User;
  scaleLeft_ = left;
  scaleTop_ = top;
  userWidth_ = width;
  userHeight_ = height;
}

namespace {
double UnitsPerPixel(ScaleUnit unit) {
  switch (unit) {
    case ScaleUnit::Twips: return TwipsPerPixel;
    case ScaleUnit::Centimetres: return TwipsPerPixel / TwipsPerCentimetre;
    default: return 1.0;
  }
}
}  // namespace

double PictureBox::ScaleWidth() const {
  return scaleMode_ == ScaleUnit::User ? userWidth_ : image_.width() * UnitsPerPixel(scaleMode_);
}
double PictureBox::ScaleHeight() const {
  return scaleMode_ == ScaleUnit::User ? userHeight_ : image_.height() * UnitsPerPixel(scaleMode_);
}

double PictureBox::pixelLengthX(double len) const {
  // A zero extent gives 0 instead of a division by zero. With 200 pixels across 100 units, a
  // length of 10 is 20 pixels.
  if (scaleMode_ == ScaleUnit::User) return userWidth_ == 0 ? 0 : len * image_.width() / userWidth_;
  return len / UnitsPerPixel(scaleMode_);
}
double PictureBox::pixelLengthY(double len) const {
  if (scaleMode_ == ScaleUnit::User) return userHeight_ == 0 ? 0 : len * image_.height() / userHeight_;
  return len / UnitsPerPixel(scaleMode_);
}
double PictureBox::toPixelX(double x) const { return pixelLengthX(x - scaleLeft_); }
// A negative user height turns the axis upwards: with top 50, height -50 and 100 pixels, y = 40
// lands on pixel row 20.
double PictureBox::toPixelY(double y) const { return pixelLengthY(y - scaleTop_); }

// Converts a length by way of pixels, so the scale's origin plays no part: 150 twips are 10
// pixels, or about 0.26 centimetres.
double PictureBox::ScaleX(double value, ScaleUnit from, ScaleUnit to) const {
  double pixels = from == ScaleUnit::User ? pixelLengthX(value) : value / UnitsPerPixel(from);
  if (to == ScaleUnit::User) return image_.width() == 0 ? 0 : pixels * ScaleWidth() / image_.width();
  return pixels * UnitsPerPixel(to);
}
double PictureBox::ScaleY(double value, ScaleUnit from, ScaleUnit to) const {
  double pixels = from == ScaleUnit::User ? pixelLengthY(value) : value / UnitsPerPixel(from);
  if (to == ScaleUnit::User) return image_.height() == 0 ? 0 : pixels * ScaleHeight() / image_.height();
  return pixels * UnitsPerPixel(to);
}

ColourValue PictureBox::Point(double x, double y) const {
  double px = toPixelX(x), py = toPixelY(y);
  // Tested before rounding, since RoundHalfEven turns NaN into 0 and would read a real pixel.
  if (!std::isfinite(px) || !std::isfinite(py)) return NoColour;
  return image_.pixel(static_cast<int>(RoundHalfEven(px)), static_cast<int>(RoundHalfEven(py)));
}

void PictureBox::Print(std::string_view text) {
  int x = static_cast<int>(RoundHalfEven(toPixelX(CurrentX)));
  int y = static_cast<int>(RoundHalfEven(toPixelY(CurrentY)));
  int lineHeight = 0;
  // With no text_ nothing is drawn and the line height stays 0, but CurrentX still returns to the
  // left edge.
  if (text_) {
    if (!text.empty()) markDirty(text_->draw(image_, x, y, text, Font, ForeColor));
    // Empty text is measured as a blank, so an empty Print still moves down by a line.
    lineHeight = text_->measure(text.empty() ? std::string_view(" ") : text, Font).height;
  }
  CurrentX = scaleLeft_;
  // The line height is in pixels and must go back to scale units: 20 pixels add 300 in twips.
  CurrentY = CurrentY + (scaleMode_ == ScaleUnit::User
                             ? (image_.height() == 0 ? 0 : lineHeight * userHeight_ / image_.height())
                             : lineHeight * UnitsPerPixel(scaleMode_));
}

void PictureBox::Print(double number) {
  // Appended in place: " " + a temporary string trips a false overlap warning of GCC 12.
  std::string text(1, ' ');
  text.append(ShortestText(number)).push_back(' ');
  Print(std::string_view(text));
}

}  // namespace ink
