// SPDX-License-Identifier: GPL-3.0-or-later
// The picture box's scale, picture and image, and text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/QtTestApp.h"
#include "support/SurfaceCompare.h"
#include "surface/PictureBox.h"
#include "surface/QtTextRenderer.h"

namespace ink {
namespace {

// Draws in the box's logical units and reads device pixels back, so scale conversion, drawing and
// Point are checked against each other. The picture test then separates the kept picture from the
// image drawn over it. Printing is tested twice: with a recording renderer that gives exact
// strings and positions, and with the Qt renderer, where the inked pixels are searched for.
// Colours keep red in the low byte.
constexpr ColourValue Red = 0x0000FF, Green = 0x00FF00;

TEST(PictureBoxScale, PixelsTwipsCentimetresAndAUserScale) {
  PictureBox box(200, 100);
  EXPECT_EQ(box.ScaleWidth(), 200);
  box.setScaleMode(ScaleUnit::Twips);
  // A pixel is 15 twips, so 200 pixels make 3000 and 100 make 1500.
  EXPECT_EQ(box.ScaleWidth(), 3000);
  EXPECT_EQ(box.ScaleHeight(), 1500);
  box.Line(38, 150, 150, 300, 225, Black);  // pixels (10, 10) to (20, 15)
  EXPECT_EQ(box.image().pixel(10, 10), Black);
  EXPECT_EQ(box.image().pixel(20, 15), Black);
  // The filled box includes its end corner (20, 15) and stops there.
  EXPECT_EQ(box.image().pixel(21, 15), White);
  EXPECT_EQ(box.Point(300, 225), Black);

  box.setScaleMode(ScaleUnit::Centimetres);
  // 567 twips make a centimetre: 200 * 15 / 567 is about 5.29.
  EXPECT_NEAR(box.ScaleWidth(), 200 * 15 / 567.0, 1e-12);
  // 567 / 15 = 37.8, which rounds to pixel 38.
  box.PSet(1, 1, Red);  // 37.8 pixels
  EXPECT_EQ(box.image().pixel(38, 38), Red);
  EXPECT_NEAR(box.ScaleX(1, ScaleUnit::Centimetres, ScaleUnit::Pixels), 37.8, 1e-12);
  EXPECT_NEAR(box.ScaleY(567, ScaleUnit::Twips, ScaleUnit::Centimetres), 1, 1e-12);
  EXPECT_NEAR(box.ScaleX(3, ScaleUnit::Pixels, ScaleUnit::Twips), 45, 1e-12);

  // 10 x 10 units over 200 x 100 pixels, origin (-5, -5) at the top-left.
  box.setUserScale(-5, -5, 10, 10);
  EXPECT_EQ(box.ScaleWidth(), 10);
  EXPECT_EQ(box.ScaleLeft(), -5);
  // (0 + 5) * 200 / 10 = 100 across and (0 + 5) * 100 / 10 = 50 down.
  box.PSet(0, 0, Green);
  EXPECT_EQ(box.image().pixel(100, 50), Green);
  EXPECT_EQ(box.Point(0, 0), Green);
  // -6 lies left of the scale's origin at -5, so there is no pixel to read.
  EXPECT_EQ(box.Point(-6, 0), NoColour);
  EXPECT_NEAR(box.ScaleX(1, ScaleUnit::User, ScaleUnit::Pixels), 20, 1e-12);
  // Down the box a unit is 100 / 10 = 10 pixels, half of what it is across.
  EXPECT_NEAR(box.ScaleY(20, ScaleUnit::Pixels, ScaleUnit::User), 2, 1e-12);
  // A circle's radius is measured across; with aspect 1 it stays round on screen.
  box.Circle(CircleWithColour, 0, 0, 1, Red);
  // One unit across is 20 pixels, so the rim passes (120, 50) and (100, 30). A radius taken in
  // vertical units would have hit (100, 40), which must stay white.
  EXPECT_EQ(box.image().pixel(120, 50), Red);
  EXPECT_EQ(box.image().pixel(100, 40), White);
  EXPECT_EQ(box.image().pixel(100, 30), Red);
  EXPECT_EQ(box.CurrentX, 0);
}

TEST(PictureBoxPicture, PictureImageClsAndEnlarging) {
  PictureBox box(6, 4);
  box.BackColor = Green;
  Surface picture(3, 2, Red);
  // Without AutoSize the box stays 6 x 4, with the 3 x 2 picture at its top left and BackColor
  // around it.
  box.AutoSize = false;
  box.setPicture(picture);
  EXPECT_EQ(box.width(), 6);
  EXPECT_EQ(box.image().pixel(2, 1), Red);
  EXPECT_EQ(box.image().pixel(3, 1), Green);
  box.Line(38, 0, 0, 5, 3, Black);  // drawing changes the image only
  EXPECT_EQ(box.picture().pixel(0, 0), Red);
  box.CurrentX = 4;
  // Cls rebuilds the image from the picture and BackColor, which removes the line, and puts the
  // current point back to 0.
  box.Cls();
  EXPECT_EQ(box.image().pixel(0, 0), Red);
  EXPECT_EQ(box.image().pixel(5, 3), Green);
  EXPECT_EQ(box.CurrentX, 0);
  box.resize(8, 6);
  EXPECT_EQ(box.image().pixel(7, 5), Green);
  EXPECT_EQ(box.image().pixel(0, 0), Red);
  box.AutoSize = true;
  box.setPicture(picture);
  EXPECT_EQ(box.width(), 3);
  EXPECT_EQ(box.height(), 2);
}

// Records what is printed, so the text and positions can be checked exactly.
class RecordingText : public TextRenderer {
 public:
  struct Call {
    int x, y;
    std::string text;
  };
  std::vector<Call> calls;
  Rect draw(Surface&, int x, int y, std::string_view text, const FontSpec&, ColourValue) override {
    calls.push_back({x, y, std::string(text)});
    return {x, y, 10, 12};
  }
  // Counts 5 pixels a byte and, like draw, a height of 12, the line step expected in CurrentY
  // below.
  TextSize measure(std::string_view text, const FontSpec&) override { return {static_cast<int>(text.size()) * 5, 12}; }
};

TEST(PictureBoxPrint, TextAtTheCurrentPointThenTheNextLine) {
  RecordingText text;
  PictureBox box(100, 100);
  // The box is given a pointer, so the renderer is declared first and outlives it.
  box.setTextRenderer(&text);
  box.CurrentX = 7.4;
  box.CurrentY = 3.5;
  box.Print("Hello");
  // Numbers are expected with a space on both sides, negative ones too.
  box.Print(12.0);
  box.Print(-2.5);
  ASSERT_EQ(text.calls.size(), 3u);
  EXPECT_EQ(text.calls[0].x, 7);
  EXPECT_EQ(text.calls[0].y, 4);  // 3.5 rounds to even
  EXPECT_EQ(text.calls[0].text, "Hello");
  EXPECT_EQ(text.calls[1].x, 0);
  EXPECT_EQ(text.calls[1].text, " 12 ");
  EXPECT_EQ(text.calls[2].text, " -2.5 ");
  EXPECT_EQ(box.CurrentX, 0);
  // Rounding affects where the text is drawn, not the stored point: 3.5 + 36 leaves 39.5.
  EXPECT_EQ(box.CurrentY, 3.5 + 3 * 12);
}

class QtPrint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestApplication(); }  // the font engine needs one
};

TEST_F(QtPrint, DrawsOnlyTheForeColourWithNoBackground) {
  QtTextRenderer qt;
  PictureBox box(200, 60, Green);
  box.setTextRenderer(&qt);
  box.ForeColor = Red;
  box.Font.size = 14;
  box.Font.bold = true;
  box.CurrentX = 10;
  box.CurrentY = 8;
  // Taken before printing so that the check on dirty() below concerns the text.
  box.takeDirty();
  box.Print("WM#");
  int red = 0;
  Rect inked;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      ColourValue c = box.image().pixel(x, y);
      // An ASSERT, so one wrong pixel ends the test instead of reporting up to 12000 of them.
      ASSERT_TRUE(c == Red || c == Green) << "anti-aliased or background pixel at " << x << "," << y;
      if (c == Red) ++red, inked = inked.united({x, y, 1, 1});
    }
  EXPECT_GT(red, 20);
  // One pixel of slack, since a glyph may reach slightly left of its starting point at 10.
  EXPECT_GE(inked.x, 9);
  EXPECT_GE(inked.y, 8);
  // The union leaves the dirty rectangle unchanged just when the ink already lies inside it.
  EXPECT_EQ(box.dirty().united(inked), box.dirty());  // the reported rectangle holds the text
  EXPECT_EQ(box.CurrentX, 0);
  EXPECT_GT(box.CurrentY, 8 + 10);
  // The next line may begin at most one pixel above the bottom of the ink.
  EXPECT_GE(box.CurrentY - 8, inked.bottom() - 8 - 1);
}

}  // namespace
}  // namespace ink
