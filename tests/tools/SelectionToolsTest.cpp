// SPDX-License-Identifier: GPL-3.0-or-later
// Select Area, Paste and the Clone Tool through the canvas handlers.
#include "ToolFixture.h"
#include "document/Clipboard.h"
#include "surface/Gdi.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

// Every pixel its own colour, so a copied block shows where it came from.
ColourValue PatternAt(int x, int y) { return Rgb(x % 256, y % 256, 16 * (x / 256) + y / 256); }

// On the 525 by 404 canvas used here x / 256 stays within 0 to 2 and y / 256 within 0 to 1, so the
// third channel ends at 16 * 2 + 1 = 33 and no two pixels share a colour.
Surface Pattern(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, PatternAt(x, y));
  return s;
}

// Cuts the rectangle out into a surface of its own with its origin at (0, 0), so it can be
// compared whole with a clipboard picture or a pasted one of the same size.
Surface Block(const Surface& from, int x, int y, int w, int h) {
  Surface out(w, h);
  BitBlt(out, 0, 0, w, h, from, x, y, SRCCOPY);
  return out;
}

// The pattern goes in before ResetHistory, and the copy in `original` is taken last, so each test
// starts from a canvas equal to `original`.
struct SelectionTools : ToolTest {
  SelectionTools() {
    editor.canvas.setImage(Pattern(525, 404));
    ResetHistory(editor);
    original = canvas();
  }
  // The baseline of every test here: either the canvas must still equal it, or the expected image
  // is built from a copy of it.
  Surface original;
};

// One drag and the frame it must leave. The last point is also where the button is released, so a
// list with a single point is a press and a release with no move between them.
struct FrameCase {
  const char* what;
  std::vector<std::pair<float, float>> moves;  // after the press at the first point
  double left, top, width, height;
};

TEST_F(SelectionTools, SelectAreaFrameFollowsTheDragAndLeavesThePixels) {
  // In the fourth case the second move is back at x = 10, where the width would be 0. The frame
  // keeps the 20 of the move before, while the height still follows to 40 - 10 = 30.
  const FrameCase cases[] = {
      {"up and left", {{50, 40}, {20, 10}}, 20, 10, 30, 30},
      {"down and right", {{20, 10}, {50, 40}}, 20, 10, 30, 30},
      {"press and release only", {{50, 40}}, 50, 40, 1, 1},
      {"back onto the start column keeps the width", {{10, 10}, {30, 30}, {10, 40}}, 10, 10, 20, 30},
      {"mixed directions", {{60, 20}, {30, 70}}, 30, 20, 30, 50},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh harness for each case, so no frame or undo mark is left over from the one before.
    // Its canvas is blank and not the fixture's pattern, which is why the last check compares with
    // a new Surface.
    ToolHarness h;
    h.select(Tool::SelectArea);
    h.markUndoSlots();
    h.press(c.moves[0].first, c.moves[0].second);
    for (std::size_t i = 1; i < c.moves.size(); ++i) h.move(c.moves[i].first, c.moves[i].second);
    h.release(c.moves.back().first, c.moves.back().second);
    const BoxOverlay& frame = h.editor.overlays.selectionFrame;
    EXPECT_TRUE(frame.visible);
    EXPECT_EQ(frame.left, c.left);
    EXPECT_EQ(frame.top, c.top);
    EXPECT_EQ(frame.width, c.width);
    EXPECT_EQ(frame.height, c.height);
    EXPECT_FALSE(h.snapshotTaken());
    EXPECT_TRUE(h.canvas().samePixels(Surface(525, 404)));
  }
}

// The third argument of move is the set of held buttons: 2 is the right button alone and 0 is
// none. Both moves must be ignored, which leaves the 1 by 1 frame that the press made.
TEST_F(SelectionTools, SelectAreaMovesWithoutTheLeftButtonChangeNothing) {
  select(Tool::SelectArea);
  press(50, 40);
  move(90, 90, 2);
  move(90, 90, 0);
  EXPECT_EQ(editor.overlays.selectionFrame.width, 1);
  EXPECT_EQ(editor.overlays.selectionFrame.height, 1);
}

// The press shows the picture in an overlay, moves carry the overlay along, and only the release
// writes pixels. The picture's corner lies one pixel right of and below the pointer, so (10, 10)
// gives (11, 11) and (100, 60) gives (101, 61).
TEST_F(SelectionTools, PastePressedAtTenTenAndDroppedAtHundredSixty) {
  const Surface picture = SurfaceFromArt({"#.#", "..#"});
  platform.clipboard = picture;
  editor.run(Command::Paste);
  EXPECT_EQ(editor.selectedTool(), Tool::Paste);
  markUndoSlots();

  press(10, 10);
  // A reference, so the later checks read the overlay as it is after each step.
  const PictureOverlay& box = editor.overlays.pastedPicture;
  EXPECT_TRUE(box.visible);
  EXPECT_EQ(box.left, 11);
  EXPECT_EQ(box.top, 11);
  // The undo step is taken at the press, while the canvas still holds its old pixels.
  EXPECT_TRUE(snapshotTaken());
  move(100, 60);
  EXPECT_EQ(box.left, 101);
  EXPECT_EQ(box.top, 61);
  // Carried over the canvas, the picture is no pixel of it yet.
  EXPECT_TRUE(canvas().samePixels(original));

  release(100, 60);
  EXPECT_FALSE(box.visible);
  EXPECT_EQ(editor.selectedTool(), Tool::None);
  // Opaque: the white pixels of the picture replace the pattern too.
  EXPECT_TRUE(SameSurface(picture, Block(canvas(), 101, 61, 3, 2)));
  // Built from the whole original, so this also catches a pixel changed outside the 3 by 2 block.
  Surface expected = original;
  BitBlt(expected, 101, 61, 3, 2, picture, 0, 0, SRCCOPY);
  EXPECT_TRUE(SameSurface(expected, canvas()));

  // The tool is spent: another press and release paste nothing.
  Surface after = canvas();
  press(200, 200);
  release(200, 200);
  EXPECT_TRUE(canvas().samePixels(after));
}

// The picture's corner lands on (501, 391), so of its 40 by 40 pixels only columns 501 to 524 and
// rows 391 to 403 fit. The pointer's own pixel (500, 390) keeps the pattern, and the canvas does
// not grow to make room.
TEST_F(SelectionTools, PasteDroppedPartlyOffTheCanvasIsClipped) {
  platform.clipboard = Surface(40, 40, Black);
  editor.run(Command::Paste);
  press(500, 390);
  release(500, 390);
  EXPECT_EQ(at(501, 391), Black);
  EXPECT_EQ(at(524, 403), Black);
  EXPECT_EQ(at(500, 390), PatternAt(500, 390));
  EXPECT_EQ(canvas().width(), 525);
}

// An empty clipboard does not stop the command from choosing the Paste tool. The gesture then runs
// to its end as usual and uses the tool up, so the user is not left with a Paste that can do
// nothing.
TEST_F(SelectionTools, PasteWithoutAPictureOnTheClipboardPaintsNothing) {
  platform.clipboard.reset();  // text, or nothing at all
  editor.run(Command::Paste);
  EXPECT_EQ(editor.selectedTool(), Tool::Paste);
  press(10, 10);
  move(40, 40);
  release(40, 40);
  EXPECT_TRUE(canvas().samePixels(original));
  EXPECT_EQ(editor.selectedTool(), Tool::None);
}

// The last two arguments of press are the button, 1 for left, and the modifier keys, 4 for Alt.
// The first plain press after the Alt-click fixes the offset: (130, 30) - (30, 30) = (100, 0).
TEST_F(SelectionTools, CloneCopiesFromTheAltPointAtAnOffsetKeptAcrossStrokes) {
  select(Tool::CloneTool);
  // Alt-click chooses the source and shows the marker there.
  press(30, 30, 1, 4);
  EXPECT_TRUE(editor.overlays.cloneMarker.visible);
  EXPECT_EQ(editor.overlays.cloneMarker.left, 30);
  EXPECT_EQ(editor.overlays.cloneMarker.top, 30);
  release(30, 30, 1, 4);
  EXPECT_FALSE(editor.overlays.cloneMarker.visible);

  markUndoSlots();
  press(130, 30);
  EXPECT_TRUE(snapshotTaken());
  // The press takes the undo step and sets the offset but paints nothing. Painting starts with the
  // first move, even one to the same point.
  EXPECT_TRUE(canvas().samePixels(original));
  move(130, 30);
  Surface expected = original;
  // The 4 by 4 block is written two pixels up and left of the pointer, at (128, 28), but read from
  // the source point itself, not from two pixels before it.
  BitBlt(expected, 128, 28, 4, 4, original, 30, 30, SRCCOPY);
  EXPECT_TRUE(SameSurface(expected, canvas()));
  EXPECT_EQ(editor.overlays.cloneMarker.left, 30);
  release(130, 30);

  // A later stroke keeps the offset (100, 0).
  press(200, 80);
  move(200, 80);
  // With the offset (100, 0) the pointer at (200, 80) reads from (100, 80). The first stroke wrote
  // only columns 128 to 131, so `expected` still holds the pattern where this block is read.
  BitBlt(expected, 198, 78, 4, 4, expected, 100, 80, SRCCOPY);
  EXPECT_TRUE(SameSurface(expected, canvas()));
  EXPECT_EQ(editor.overlays.cloneMarker.left, 100);
  EXPECT_EQ(editor.overlays.cloneMarker.top, 80);
  EXPECT_TRUE(editor.overlays.cloneMarker.visible);
}

// Source and marker part company during the drag: the source ends at (40, 35), while the marker
// stays where Alt was pressed, at (30, 30). Only the next stroke brings the marker to the source.
TEST_F(SelectionTools, AltDragChoosesTheLastPointWhileTheMarkerWaits) {
  select(Tool::CloneTool);
  press(30, 30, 1, 4);
  move(40, 35, 1, 4);
  release(40, 35, 1, 4);
  EXPECT_EQ(editor.overlays.cloneMarker.left, 30);
  EXPECT_EQ(editor.overlays.cloneMarker.top, 30);
  // Nothing was painted while Alt was held.
  EXPECT_TRUE(canvas().samePixels(original));

  press(140, 35);
  move(140, 35);
  Surface expected = original;
  BitBlt(expected, 138, 33, 4, 4, original, 40, 35, SRCCOPY);
  EXPECT_TRUE(SameSurface(expected, canvas()));
  EXPECT_EQ(editor.overlays.cloneMarker.left, 40);
  EXPECT_EQ(editor.overlays.cloneMarker.top, 35);
}

// Ctrl+click is the same gesture as Alt+click (a window manager may take
// Alt with the left button): it chooses the source, a Ctrl-drag moves it, and
// painting starts once the key is let go. Other modifiers paint as a plain drag.
TEST(CloneSource, CtrlClickChoosesItAsAltClickDoes) {
  const Surface original = Pattern(525, 404);
  // 4 is Alt and 2 is Ctrl in the modifier argument. Both must lead to the same source (40, 35)
  // and the same copied block.
  for (int shift : {4, 2}) {
    SCOPED_TRACE(shift == 4 ? "Alt" : "Ctrl");
    ToolHarness h;
    h.editor.canvas.setImage(original);
    h.select(Tool::CloneTool);
    h.press(30, 30, 1, shift);
    h.move(40, 35, 1, shift);
    h.release(40, 35, 1, shift);
    EXPECT_TRUE(h.canvas().samePixels(original));
    EXPECT_TRUE(h.editor.tools.clone.sourceSet);
    // The marker still shows the point of the press, though the source has moved on to (40, 35).
    EXPECT_EQ(h.editor.overlays.cloneMarker.left, 30);
    h.press(140, 35);
    h.move(140, 35);
    Surface expected = original;
    BitBlt(expected, 138, 33, 4, 4, original, 40, 35, SRCCOPY);
    EXPECT_TRUE(SameSurface(expected, h.canvas()));
  }
  // 6 is 2 + 4 and 3 is 2 + 1, so a test for the Ctrl or Alt bit alone would take them for the
  // source gesture. Only exactly 4 or exactly 2 may choose a source.
  for (int shift : {1, 6, 3}) {  // Shift, Ctrl+Alt, Shift+Ctrl: a plain stroke, no new source
    SCOPED_TRACE(shift);
    ToolHarness h;
    h.editor.canvas.setImage(original);
    h.select(Tool::CloneTool);
    h.press(30, 30, 1, 4);
    h.release(30, 30, 1, 4);
    h.press(130, 30, 1, shift);
    h.move(130, 30, 1, shift);
    // Had the press at (130, 30) chosen a new source, nothing would have been copied from (30, 30)
    // to (128, 28).
    Surface expected = original;
    BitBlt(expected, 128, 28, 4, 4, original, 30, 30, SRCCOPY);
    EXPECT_TRUE(SameSurface(expected, h.canvas()));
  }
}

// With no source there is no offset to copy by. The press still takes its undo step and shows the
// marker, but the moves leave every pixel alone.
TEST_F(SelectionTools, CloneBeforeAnySourcePaintsNothing) {
  select(Tool::CloneTool);
  markUndoSlots();
  press(60, 60);
  EXPECT_TRUE(snapshotTaken());
  EXPECT_TRUE(editor.overlays.cloneMarker.visible);
  move(70, 70);
  move(90, 75);
  EXPECT_TRUE(canvas().samePixels(original));
}

// --- Cut and Copy of the frame.

TEST_F(SelectionTools, CutOfTheTenByFiveFrameAtThreeFour) {
  // The frame is set directly instead of dragged: visible, left 3, top 4, width 10, height 5.
  editor.overlays.selectionFrame = {true, 3, 4, 10, 5, false};
  editor.colours.right = Red;
  markUndoSlots();
  editor.run(Command::Cut);

  ASSERT_TRUE(platform.clipboard);
  EXPECT_TRUE(SameSurface(Block(original, 3, 4, 10, 5), *platform.clipboard));
  Surface expected = original;
  expected.fillRect({3, 4, 10, 5}, Red);  // pixels 3 to 12 across, 4 to 8 down
  EXPECT_TRUE(SameSurface(expected, canvas()));
  EXPECT_FALSE(editor.overlays.selectionFrame.visible);
  EXPECT_TRUE(snapshotTaken());

  // One Undo brings the cut area back, so the snapshot must be taken before the fill with the
  // right colour.
  editor.run(Command::Undo);
  EXPECT_TRUE(SameSurface(original, canvas()));
}

TEST_F(SelectionTools, CopyLeavesCanvasAndHistoryAlone) {
  editor.overlays.selectionFrame = {true, 3, 4, 10, 5, false};
  markUndoSlots();
  editor.run(Command::Copy);
  ASSERT_TRUE(platform.clipboard);
  EXPECT_TRUE(SameSurface(Block(original, 3, 4, 10, 5), *platform.clipboard));
  EXPECT_TRUE(canvas().samePixels(original));
  EXPECT_FALSE(snapshotTaken());
  EXPECT_EQ(editor.document.undoSnapshots[0].width(), 1);  // the marker is still the newest slot
  EXPECT_FALSE(editor.overlays.selectionFrame.visible);
}

// The drag leaves a 30 by 30 frame at (20, 10), covering 20 to 49 across and 10 to 39 down. There
// is no new drag between the two clicks, so the frame's position and size must outlast its being
// hidden.
TEST_F(SelectionTools, ToolboxCutAndCopyUseTheFrameTheirClickHid) {
  select(Tool::SelectArea);
  press(50, 40);
  move(20, 10);
  release(20, 10);

  ToolboxClick(editor, ToolboxButton::Copy);
  ASSERT_TRUE(platform.clipboard);
  EXPECT_TRUE(SameSurface(Block(original, 20, 10, 30, 30), *platform.clipboard));
  EXPECT_TRUE(canvas().samePixels(original));

  // Emptied so that the picture found after the Cut can only have come from the Cut.
  platform.clipboard.reset();
  editor.colours.right = Blue;
  ToolboxClick(editor, ToolboxButton::Cut);
  ASSERT_TRUE(platform.clipboard);
  EXPECT_TRUE(SameSurface(Block(original, 20, 10, 30, 30), *platform.clipboard));
  EXPECT_EQ(at(20, 10), Blue);
  EXPECT_EQ(at(49, 39), Blue);
  // The first pixel beyond the frame's lower right corner, and also where the drag began, keeps
  // its colour.
  EXPECT_EQ(at(50, 40), PatternAt(50, 40));
  EXPECT_EQ(editor.selectedTool(), Tool::SelectArea);
}

TEST_F(SelectionTools, CutOfAFrameThinnerThanAPixelChangesNothing) {
  // Rounded, its width is 0: there is no area to copy, and none to fill.
  editor.overlays.selectionFrame = {true, 10, 10, 0.3, 5, false};
  markUndoSlots();
  // Even when there is nothing to cut, the command hides the frame. It leaves the clipboard empty
  // and takes no undo step.
  editor.run(Command::Cut);
  EXPECT_FALSE(platform.clipboard);
  EXPECT_TRUE(canvas().samePixels(original));
  EXPECT_FALSE(snapshotTaken());
  EXPECT_FALSE(editor.overlays.selectionFrame.visible);
}

// No drag has set the frame here, so the copy uses the values it starts with: 50 by 50 pixels at
// (168, 256).
TEST_F(SelectionTools, CopyBeforeAnySelectionTakesTheDesignFrame) {
  editor.run(Command::Copy);
  ASSERT_TRUE(platform.clipboard);
  EXPECT_TRUE(SameSurface(Block(original, 168, 256, 50, 50), *platform.clipboard));
}

}  // namespace
}  // namespace ink
