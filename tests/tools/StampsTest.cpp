// SPDX-License-Identifier: GPL-3.0-or-later
// The comic stamps: their pictures, the grid, and the press and move steps.
#include <queue>

#include "ToolFixture.h"
#include "editor/Startup.h"
#include "surface/Gdi.h"
#include "tools/StampPictures.h"
#include "tools/Stamps.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

// Checks the stamp pictures as line art, then where and when a stamp lands on the canvas. The
// picture tests count colours and flood-fill the white regions to show that a balloon's outline is
// closed. The canvas tests arm a stamp through a toolbox button, move the pointer to choose a
// cell, press, and compare blocks cut from the canvas with a square built from StampPicture. The
// canvas starts green, so the stamp's white and the untouched surroundings can be told apart.
Surface Block(const Surface& from, int x, int y, int w, int h) {
  Surface out(w, h, Red);
  BitBlt(out, 0, 0, w, h, from, x, y, SRCCOPY);
  return out;
}

// What a stamp of `size` puts down: the picture at the top-left of a white square.
Surface StampSquare(int k, int size) {
  Surface square(size, size, White);
  // The copy asks for the whole square though the picture may be smaller: stamp 0 is 193 x 142 in
  // a square of 200. What lies past the picture must stay white, so the fill comes first.
  BitBlt(square, 0, 0, size, size, StampPicture(k), 0, 0, SRCCOPY);
  return square;
}

struct StampHarness : ToolHarness {
  StampHarness() {
    RecordStampSources(editor);
    editor.canvas.image().fill(Green);  // so the stamp's own white shows
  }
};
struct Stamps : ::testing::Test, StampHarness {};

TEST(StampPictures, SizesAndInkOfEveryStamp) {
  const int sizes[9][2] = {{193, 142}, {292, 175}, {428, 276}, {193, 142}, {296, 174},
                           {430, 277}, {550, 550}, {550, 550}, {550, 550}};
  for (int k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const Surface& s = StampPicture(k);
    EXPECT_EQ(s.width(), sizes[k][0]);
    EXPECT_EQ(s.height(), sizes[k][1]);
    int black = 0, other = 0;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) {
        ColourValue c = s.pixel(x, y);
        black += c == Black;
        other += c != Black && c != White;
      }
    EXPECT_EQ(other, 0) << "line art is black on white";
    EXPECT_GT(black, s.width()) << "some ink";
    EXPECT_LT(black, s.width() * s.height() / 4) << "mostly white";
    // The edge is white, so neighbouring balloons do not touch; a panel's
    // border keeps a gutter.
    for (int x = 0; x < s.width(); ++x) {
      EXPECT_EQ(s.pixel(x, 0), White);
      EXPECT_EQ(s.pixel(x, s.height() - 1), White);
    }
  }
}

// Pixels of one colour reachable from a start pixel, 4-connected.
int ReachableCount(const Surface& s, int x0, int y0) {
  std::vector<char> seen(static_cast<std::size_t>(s.width() * s.height()));
  const ColourValue c = s.pixel(x0, y0);
  std::queue<std::pair<int, int>> todo;
  todo.push({x0, y0});
  int count = 0;
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop();
    // The bounds test has to come first, since the pixel read and the index into seen hold only
    // inside the surface. A pixel can be queued by several neighbours before its turn comes, and
    // the check of seen here is what counts it once.
    if (!s.contains(x, y) || s.pixel(x, y) != c || seen[y * s.width() + x]) continue;
    seen[y * s.width() + x] = 1;
    ++count;
    todo.push({x + 1, y});
    todo.push({x - 1, y});
    todo.push({x, y + 1});
    todo.push({x, y - 1});
  }
  return count;
}

TEST(StampPictures, BalloonsAreClosedOutlinesWithTheirTailOrBubbles) {
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    const StampDesign& d = StampDesignOf(k);
    const Surface& s = StampPicture(k);
    const int cx = static_cast<int>(d.oval.cx), cy = static_cast<int>(d.oval.cy);
    ASSERT_EQ(s.pixel(cx, cy), White);
    // The inside does not leak to the outside: the corner's white is apart.
    const int inside = ReachableCount(s, cx, cy);
    const int outside = ReachableCount(s, 0, 0);
    // A full ellipse covers about 3.14 * a * b, so 2.5 asks for roughly four fifths of it and
    // leaves room for the outline.
    EXPECT_GT(inside, static_cast<int>(2.5 * d.oval.a * d.oval.b));  // most of the oval
    EXPECT_GT(outside, s.width() * s.height() / 10);
    // A gap in the outline would make both fills walk the same white region and count it twice.
    // With less than a quarter of the picture black, that sum would exceed the whole area, for
    // example 2 * 80 out of 100.
    EXPECT_LT(inside + outside, s.width() * s.height()) << "the outline parts them";
    if (d.kind == StampKind::Speech) {
      // One outline round oval and tail: the tail's inside joins the oval's.
      const auto& t = d.tail;
      // Halfway between the middle of the tail's base and its tip. With base x values 60 and 80
      // and the tip at 40, this gives 140 / 4 + 20 = 55, midway between 70 and 40.
      int tx = static_cast<int>((t[0].first + t[1].first) / 4 + t[2].first / 2);
      int ty = static_cast<int>((t[0].second + t[1].second) / 4 + t[2].second / 2);
      ASSERT_GT(ty, d.oval.cy + d.oval.b) << "a point of the tail below the oval";
      ASSERT_EQ(s.pixel(tx, ty), White);
      EXPECT_EQ(ReachableCount(s, tx, ty), inside) << "the tail opens into the balloon";
      int ink = 0;  // the point reaches down near the bottom edge
      for (int y = s.height() - 8; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) ink += s.pixel(x, y) == Black && std::abs(x - t[2].first) < 6;
      EXPECT_GT(ink, 0);
    } else {
      for (const StampOval& bubble : d.bubbles) {
        const int bx = static_cast<int>(bubble.cx), by = static_cast<int>(bubble.cy);
        EXPECT_GT(by, d.oval.cy + d.oval.b) << "below the oval";
        ASSERT_EQ(s.pixel(bx, by), White);
        // A bubble joined to the balloon would return the same count as inside, so a smaller one
        // shows it is separate.
        EXPECT_LT(ReachableCount(s, bx, by), inside) << "a closed circle of its own";
        EXPECT_EQ(s.pixel(static_cast<int>(bubble.cx + bubble.a), by), Black);
      }
    }
  }
}

TEST(StampStartup, MainWindowLoadRecordsEverySourceAndArmsNothing) {
  FakePlatform platform;
  Editor editor(platform);
  OpenMainWindow(editor);
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(editor.tools.stamp.sources[k].samePixels(StampPicture(k))) << k;
  EXPECT_FALSE(editor.tools.stamp.armed);
}

TEST_F(Stamps, PressStampsAtTheCellOfTheLastMove) {
  ToolboxClick(editor, ToolboxButton::SpeechBalloonSmall);  // stamp 0, stamp.size 200
  ASSERT_TRUE(editor.tools.stamp.armed);
  move(350, 120, 0);
  EXPECT_EQ(at(200, 0), Green) << "a move without the left button stamps nothing";
  // The cell comes from the earlier move: 350 / 200 gives column 1 and 120 / 200 gives row 0, so
  // the square covers x 200 to 399 and y 0 to 199. The green pixels checked below lie one step
  // outside it.
  press(350, 120, 2);  // any button
  EXPECT_TRUE(SameSurface(StampSquare(0, 200), Block(canvas(), 200, 0, 200, 200)));
  EXPECT_EQ(at(199, 0), Green);
  EXPECT_EQ(at(400, 0), Green);
  EXPECT_EQ(at(200, 200), Green);
}

TEST_F(Stamps, GridCellsOfPointerPositions) {
  struct Case {
    float x, y;
    int cellX, cellY;
  };
  // With cells of 200, the expected values fit rounding the pointer to whole pixels and then
  // dividing towards zero. So 399.6 becomes 400 and row 2, 199.5 becomes 200 and column 1, -150
  // stays in row 0 and -250 gives column -1.
  const Case cases[] = {{350, 120, 1, 0},    {0, 0, 0, 0},      {199.4f, 399.6f, 0, 2},
                        {199.5f, 200, 1, 1}, {-30, -150, 0, 0}, {-250, 10, -1, 0}};
  ToolboxClick(editor, ToolboxButton::ThoughtBalloonSmall);
  for (const Case& c : cases) {
    move(c.x, c.y, 0);
    EXPECT_EQ(editor.tools.stamp.cellX, c.cellX) << c.x;
    EXPECT_EQ(editor.tools.stamp.cellY, c.cellY) << c.y;
  }
}

TEST_F(Stamps, TwoPressesWithoutAMoveStampTheSameCellTwice) {
  ToolboxClick(editor, ToolboxButton::SpeechBalloonMedium);  // stamp 1, 295
  move(300, 10, 0);
  press(300, 10);
  release(300, 10);
  const Surface expected = StampSquare(1, 295);
  // 300 / 295 puts the stamp in column 1, starting at x = 295. The 230 columns compared end at 295
  // + 230 = 525, the width at which EveryStampButtonStampsItsPicture stops too.
  EXPECT_TRUE(SameSurface(Block(expected, 0, 0, 230, 295), Block(canvas(), 295, 0, 230, 295)));
  // Ink put into the cell is covered again by the second press.
  editor.canvas.image().fillRect({300, 50, 40, 40}, Blue);
  press(300, 10);
  EXPECT_TRUE(SameSurface(Block(expected, 0, 0, 230, 295), Block(canvas(), 295, 0, 230, 295)));
  EXPECT_EQ(at(294, 0), Green);
}

TEST_F(Stamps, LeftDragStampsOncePerMoveIntoTheCellUnderThePointer) {
  ToolboxClick(editor, ToolboxButton::SpeechBalloonSmall);
  // No press comes before this: a move with the left button held stamps by itself.
  move(10, 10, 1);
  EXPECT_TRUE(SameSurface(StampSquare(0, 200), Block(canvas(), 0, 0, 200, 200)));
  EXPECT_EQ(at(200, 0), Green);
  move(250, 220, 1);
  EXPECT_TRUE(SameSurface(Block(StampSquare(0, 200), 0, 0, 200, 184), Block(canvas(), 200, 200, 200, 184)));
  EXPECT_EQ(at(400, 0), Green);
  EXPECT_EQ(editor.panels[PanelCursor], "250,220") << "the move goes on with its other steps";
}

TEST_F(Stamps, ArmedStampWithPencilStampsFirstThenDraws) {
  // The tool has to be chosen before the stamp, because a tool button disarms a stamp while a
  // stamp button leaves the tool selected.
  ToolboxClick(editor, ToolboxButton::Pencil);              // Pencil
  ToolboxClick(editor, ToolboxButton::SpeechBalloonLarge);  // stamp 2, 430, Pencil stays
  ASSERT_EQ(editor.selectedTool(), Tool::Pencil);
  move(40, 40, 0);
  markUndoSlots();
  press(40, 40);
  EXPECT_EQ(at(40, 40), Black) << "the pencil's dot lies on the stamp";
  // (45, 45) is clear of the pencil's dot, so it shows the stamp alone. Had the pencil drawn
  // first, the stamp's square would have covered the dot.
  EXPECT_EQ(at(45, 45), StampSquare(2, 430).pixel(45, 45));
  EXPECT_TRUE(snapshotTaken());
  // The pencil's own snapshot holds the stamp.
  EXPECT_EQ(editor.document.undoSnapshots[0].pixel(45, 45), StampSquare(2, 430).pixel(45, 45));
}

TEST_F(Stamps, EveryStampButtonStampsItsPicture) {
  for (const ToolboxButtonEntry& entry : ToolboxButtons()) {
    if (!entry.isStamp()) continue;
    SCOPED_TRACE(entry.tip);
    StampHarness fresh;
    ToolboxClick(fresh.editor, entry.button);
    fresh.move(5, 5, 0);
    fresh.press(5, 5);
    const int size = fresh.editor.tools.stamp.size;
    const int w = std::min(size, 525), h = std::min(size, 404);
    EXPECT_TRUE(SameSurface(Block(StampSquare(entry.stampIndex, size), 0, 0, w, h), Block(fresh.canvas(), 0, 0, w, h)));
  }
}

TEST_F(Stamps, DisarmedOrUnrecordedStampsPaintNothing) {
  ToolboxClick(editor, ToolboxButton::SpeechBalloonSmall);
  ToolboxClick(editor, ToolboxButton::SelectArea);  // disarms; selecting an area paints nothing
  move(10, 10, 1);
  press(10, 10, 2);
  EXPECT_EQ(at(5, 5), Green);

  // A plain ToolHarness skips RecordStampSources, so the button has no picture to put down, and
  // both the move and the press must leave the green.
  ToolHarness bare;  // no sources recorded
  bare.editor.canvas.image().fill(Green);
  ToolboxClick(bare.editor, ToolboxButton::SpeechBalloonSmall);
  bare.move(10, 10, 1);
  bare.press(10, 10);
  EXPECT_EQ(bare.at(0, 0), Green);
}

}  // namespace
}  // namespace ink
