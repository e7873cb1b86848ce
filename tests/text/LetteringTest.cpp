// SPDX-License-Identifier: GPL-3.0-or-later
// The lettering's layers, checked through their pixels. An empty text paints
// only the positioning dots, which shows exactly where each layer starts.
#include <gtest/gtest.h>

#include "support/SurfaceCompare.h"
#include "text/Lettering.h"
#include "text/TextFixture.h"

namespace ink {
namespace {

// Letters on a small canvas and compares the pixels with a picture built by hand or grown from the
// plain lettering. Tests go through letter(), which draws on whatever the canvas holds, or
// lettered(), which clears it to a background first and returns the result. The layers under the
// face are drawn first and the face last, so the face's colour wins wherever they overlap.
constexpr ColourValue Red = 0x0000FF;
constexpr ColourValue Grey = 0x808080;

class Lettering : public TextFixture {
 protected:
  // The style's own colours are overwritten by the fixture's, so a test changes face or edge
  // rather than the style.
  void letter(std::string_view text, LetteringStyle style, double x0 = 20, double y0 = 20) {
    style.face = face;
    style.edge = edge;
    DrawLettering(editor.canvas, x0, y0, text, style);
  }
  Surface lettered(std::string_view text, LetteringStyle style, ColourValue background = White) {
    editor.canvas.BackColor = background;
    editor.canvas.Cls();
    letter(text, style);
    return editor.canvas.image();
  }
  ColourValue face = Black;
  ColourValue edge = Red;
};

LetteringStyle ThreeD(int depth, double angle = 45) { return {.threeD = true, .depth = depth, .angle = angle}; }

TEST_F(Lettering, ThreeDAt45DegreesPutsTheLayersDownAndToTheLeft) {
  // Offsets (-0.71, 0.71), (-1.41, 1.41), (-2.12, 2.12) round to (-1, 1), (-1, 1), (-2, 2).
  letter("", ThreeD(3));
  // Three layers leave only two red dots, as the first two both fall on (19, 21).
  EXPECT_TRUE(SameSurface(canvasWith({{19, 21, Red}, {18, 22, Red}, {20, 20, Black}}), editor.canvas.image()));
}

// Apart from 0, the steps follow (-sin, cos) with y pointing down: at 5 degrees the second layer
// is offset by (-0.17, 1.99), which rounds to (0, 2). An angle of 0 goes right, as 270 does, and
// is not the same as 360, which goes down.
TEST_F(Lettering, ThreeDDirectionFollowsTheAngle) {
  struct Case {
    double angle;
    int dx, dy;
  } cases[] = {{0, 1, 0}, {90, -1, 0}, {180, 0, -1}, {270, 1, 0}, {360, 0, 1}, {5, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    editor.canvas.Cls();
    letter("", ThreeD(2, c.angle));
    EXPECT_TRUE(
        SameSurface(canvasWith({{20 + c.dx, 20 + c.dy, Red}, {20 + 2 * c.dx, 20 + 2 * c.dy, Red}, {20, 20, Black}}),
                    editor.canvas.image()));
  }
}

TEST_F(Lettering, RaisedDrawsWhiteUpLeftAndBlackDownRightUnderTheFace) {
  // The face must differ from the black layer, and the grey background lets the white one show.
  face = Red;
  lettered("", {.raised = true}, Grey);
  Surface expected(editor.canvas.width(), editor.canvas.height(), Grey);
  for (auto [x, y] : {std::pair{19, 19}, {19, 20}, {20, 19}}) expected.setPixel(x, y, White);
  for (auto [x, y] : {std::pair{20, 21}, {21, 20}, {21, 21}}) expected.setPixel(x, y, Black);
  expected.setPixel(20, 20, Red);
  EXPECT_TRUE(SameSurface(expected, editor.canvas.image()));
}

TEST_F(Lettering, RaisedWinsOverThreeDWhenBothAreChecked) {
  Surface raised = lettered("Ink", {.raised = true}, Grey);
  Surface both = lettered("Ink", {.threeD = true, .raised = true, .depth = 5}, Grey);
  EXPECT_TRUE(SameSurface(raised, both));
  EXPECT_GT(CountColour(both, White), 10);
  EXPECT_GT(CountColour(both, Black), 10);
  EXPECT_EQ(CountColour(both, Red), 0) << "the extrusion colour must not appear";
}

// Grows every pixel of the given colour by one pixel all round.
Surface Dilated(const Surface& s, ColourValue ink, ColourValue into) {
  // Reads from s and writes to the copy, so pixels just added are not grown again. Pixels already
  // in the ink colour are kept, as the face lies on top.
  Surface out = s;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) == ink)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (out.pixel(x + dx, y + dy) != ink) out.setPixel(x + dx, y + dy, into);
  return out;
}

TEST_F(Lettering, OutlineSurroundsTheFaceByOnePixel) {
  Surface plain = lettered("POW!", {});
  // Without this check a font that drew no glyphs would leave only the positioning dot, and the
  // comparisons below would pass without testing any letters.
  ASSERT_FALSE(SameSurface(canvasWith({{20, 20, Black}}), plain)) << "the font drew nothing";

  // Equal colours: the text looks one pixel bolder all round.
  edge = Black;
  EXPECT_TRUE(SameSurface(Dilated(plain, Black, Black), lettered("POW!", {.outlined = true})));

  // The face comes last, over the nine outline copies.
  edge = Red;
  EXPECT_TRUE(SameSurface(Dilated(plain, Black, Red), lettered("POW!", {.outlined = true})));
}

TEST_F(Lettering, RowsOnTheCanvasRunOverWholeNumbers) {
  // y0 = 20.5: the outline rows run from round(19.5) = 20 to round(21.5) = 22, three
  // rows, where rounding each of 19.5, 20.5 and 21.5 would skip row 21.
  letter("", {.outlined = true}, 20, 20.5);
  // The face goes to round(20.5) = 20, a half rounding to the even number, so its black dot sits
  // in the top row of the outline and not in the middle one.
  EXPECT_TRUE(SameSurface(canvasWith({{19, 20, Red},
                                      {21, 20, Red},
                                      {19, 21, Red},
                                      {20, 21, Red},
                                      {21, 21, Red},
                                      {19, 22, Red},
                                      {20, 22, Red},
                                      {21, 22, Red},
                                      {20, 20, Black}}),
                          editor.canvas.image()));
}

}  // namespace
}  // namespace ink
