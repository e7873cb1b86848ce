// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ToolFixture.h"
#include "tools/CanvasDispatch.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

using P = CanvasPhase;

const char* PhaseName(CanvasPhase p) { return p == P::Press ? "press" : p == P::Move ? "move" : "release"; }

// The buttons of a gesture, with or without Alt (shift 4): left and right
// alone, both held (3) and middle (4).
struct Buttons {
  const char* name;
  int button, shift;
};
constexpr Buttons kLeft{"left", 1, 0}, kRight{"right", 2, 0}, kLeftAlt{"left+Alt", 1, 4}, kRightAlt{"right+Alt", 2, 4},
    kBoth{"both", 3, 0}, kBothAlt{"both+Alt", 3, 4}, kMiddle{"middle", 4, 0}, kMiddleAlt{"middle+Alt", 4, 4};
const Buttons kAllButtons[] = {kLeft, kRight, kLeftAlt, kRightAlt, kBoth, kBothAlt, kMiddle, kMiddleAlt};

// What a user or a later step can see of the editor: the canvas, every
// overlay, the colours, the windows asked for, the trace sheet and the tool.
std::string Observable(const ToolHarness& h) {
  const Editor& e = h.editor;
  // Each pixel is mixed in by an exclusive or and then a multiplication, so the order of the
  // pixels counts as well as their colours. The arithmetic is unsigned and may wrap around freely.
  std::uint64_t canvas = 1469598103934665603ull;
  const Surface& pixels = e.canvas.image();
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) canvas = (canvas ^ std::uint32_t(pixels.pixel(x, y))) * 1099511628211ull;
  const Overlays& o = e.overlays;
  bool polygon = false;
  // The sides are folded into one flag, so this part tells only whether some side is showing, not
  // where it lies.
  for (const LineOverlay& side : o.rubberPolygon) polygon |= side.visible;
  std::ostringstream out;
  // Only one coordinate or size is written for each of several overlays. That is enough for the
  // gesture in GestureActs, which moves in x as well as y, but an overlay that changed in y alone
  // would not show here.
  out << canvas << ' ' << o.rubberLine.visible << o.rubberBox.visible << polygon << o.selectionFrame.visible
      << o.pastedPicture.visible << o.cloneMarker.visible << o.textFrame.visible << ' ' << o.rubberLine.x2 << ','
      << o.rubberBox.width << ',' << o.selectionFrame.width << ',' << o.pastedPicture.left << ',' << o.textFrame.left
      << ' ' << e.colours.left << ',' << e.colours.right << ' ' << h.platform.shownWindows.size() << ' '
      << e.tools.trace.revision << ' ' << e.tools.clone.sourceSet << ' ' << int(e.selectedTool());
  return out.str();
}

// Presses at (50, 50), drags to (80, 70) and releases with the given buttons
// held throughout; true when any of the three events changed something.
bool GestureActs(Tool tool, Buttons b) {
  // A fresh editor for each call keeps what one tool or button did from reaching the next
  // combination.
  ToolHarness h;
  // Stripes of two colours, so that smudging, cloning, picking and filling all show.
  Surface& canvas = h.editor.canvas.image();
  // Stripes are three pixels wide: x 0 to 2 is White, 3 to 5 Red, 6 to 8 White again. The press at
  // x 50 falls on White (50 / 3 = 16, even) and Red begins at 51.
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) canvas.setPixel(x, y, x / 3 % 2 ? Red : White);
  // Green and Blue occur in neither stripe, so painting with them, or picking a stripe colour over
  // them, always alters what Observable returns.
  h.editor.colours.left = Green;
  h.editor.colours.right = Blue;
  h.editor.tools.polygon.sides = 6;
  h.editor.tools.trace.loaded = true;
  h.select(tool);
  // The answers are queued for every tool; those that ask nothing leave them unused, and this
  // function does not check for that.
  h.platform.answerInput("50");  // the lighting's brightness and radius, if it asks
  h.platform.answerInput("10");

  // The first reading comes after the tool is chosen and the editor prepared, so none of that
  // counts as an answer to the gesture.
  std::string before = Observable(h);
  bool acted = false;
  // Each event is compared with the state just before it, not with the start of the gesture. A
  // rubber shape that appears during the drag and is gone after the release would otherwise look
  // like no change at all.
  auto step = [&](auto event) {
    event();
    std::string now = Observable(h);
    acted |= now != before;
    before = now;
  };
  step([&] { h.press(50, 50, b.button, b.shift); });
  step([&] { h.move(80, 70, b.button, b.shift); });
  step([&] { h.release(80, 70, b.button, b.shift); });
  return acted;
}

TEST(CanvasDispatch, EachToolAnswersOnlyItsButtons) {
  const std::vector<Buttons> leftOnly = {kLeft, kLeftAlt};
  const std::vector<Buttons> leftOrRight = {kLeft, kRight, kLeftAlt, kRightAlt};
  const std::vector<Buttons> all(std::begin(kAllButtons), std::end(kAllButtons));
  const std::pair<Tool, std::vector<Buttons>> answers[] = {
      {Tool::DrawLine, leftOnly},
      {Tool::Pencil, leftOrRight},
      {Tool::DrawRectangle, leftOnly},
      {Tool::DrawEllipse, leftOnly},
      {Tool::StealColour, leftOrRight},
      {Tool::CloneTool, leftOnly},
      {Tool::FillRegion, all},
      {Tool::InsertText, leftOnly},
      {Tool::Smudge, leftOnly},
      {Tool::Brush, leftOnly},
      {Tool::Polygon, leftOnly},
      {Tool::SelectArea, leftOnly},
      {Tool::Paste, leftOnly},
      {Tool::SprayCan, leftOnly},
      {Tool::Lighting, leftOnly},
      {Tool::Stipple, leftOnly},
      {Tool::Trace, leftOnly},
      {Tool::ViewZoom, {}},
      {Tool::None, {}},
  };
  // Every tool is tried with all eight button states, so a tool that reacts to a button missing
  // from its list fails just as one that ignores a listed button does.
  for (const auto& [tool, answered] : answers) {
    for (const Buttons& b : kAllButtons) {
      SCOPED_TRACE(std::string("\"") + std::string(ToolName(tool)) + "\" with " + b.name);
      // Button and shift must both match, so holding Alt needs an entry of its own: a list with
      // kLeft alone would demand that left+Alt does nothing.
      bool expected = std::any_of(answered.begin(), answered.end(),
                                  [&](const Buttons& a) { return a.button == b.button && a.shift == b.shift; });
      EXPECT_EQ(GestureActs(tool, b), expected);
    }
  }
}

// The tools that take an undo snapshot, and on which event; all others never do.
const std::map<Tool, std::vector<std::pair<CanvasPhase, int>>> kSnapshots = {
    {Tool::Pencil, {{P::Press, 1}, {P::Press, 2}}},
    {Tool::DrawRectangle, {{P::Press, 1}}},
    {Tool::DrawEllipse, {{P::Press, 1}}},
    {Tool::CloneTool, {{P::Press, 1}}},
    {Tool::FillRegion, {{P::Press, 1}, {P::Press, 2}, {P::Press, 3}, {P::Press, 4}}},
    {Tool::Brush, {{P::Press, 1}}},
    {Tool::Paste, {{P::Press, 1}}},
    {Tool::SprayCan, {{P::Press, 1}}},
    {Tool::Lighting, {{P::Press, 1}}},
    {Tool::Stipple, {{P::Press, 1}}},
    {Tool::DrawLine, {{P::Release, 1}}},
    {Tool::Polygon, {{P::Release, 1}}},
};

TEST(CanvasDispatch, UndoSnapshotsAreTakenAtTheirMomentsOnly) {
  const Tool tools[] = {Tool::DrawLine,  Tool::Pencil,     Tool::DrawRectangle, Tool::DrawEllipse, Tool::StealColour,
                        Tool::CloneTool, Tool::FillRegion, Tool::InsertText,    Tool::Smudge,      Tool::Brush,
                        Tool::Polygon,   Tool::SelectArea, Tool::Paste,         Tool::SprayCan,    Tool::Lighting,
                        Tool::Stipple,   Tool::Trace,      Tool::ViewZoom,      Tool::None};
  for (Tool tool : tools) {
    // Each phase is sent alone to a new editor: a move or release arrives with no press before it.
    // The expected snapshot therefore depends on the event itself, and DrawLine must take one on a
    // bare release of button 1.
    for (CanvasPhase phase : {P::Press, P::Move, P::Release}) {
      for (int button : {1, 2, 3, 4}) {
        for (int shift : {0, 4}) {
          SCOPED_TRACE(std::string("\"") + std::string(ToolName(tool)) + "\" " + PhaseName(phase) + " button " +
                       std::to_string(button) + " shift " + std::to_string(shift));
          ToolHarness h;
          h.editor.tools.polygon.sides = 6;
          h.select(tool);
          // The mark is set after the tool is selected and right before the event, so that
          // snapshotTaken speaks for this one event.
          h.markUndoSlots();
          // Only a left press makes the lighting ask for its two numbers, brightness first and
          // then radius.
          if (tool == Tool::Lighting && phase == P::Press && button == 1) {
            h.platform.answerInput("50");  // brightness
            h.platform.answerInput("10");  // radius
          }
          if (phase == P::Press) h.press(50, 50, button, shift);
          if (phase == P::Move) h.move(50, 50, button, shift);
          if (phase == P::Release) h.release(50, 50, button, shift);
          bool expected = false;
          // A tool absent from the table keeps expected at false. The shift state is not looked
          // up, so Alt must make no difference to snapshots.
          if (auto it = kSnapshots.find(tool); it != kSnapshots.end())
            for (auto [p, b] : it->second) expected |= p == phase && b == button;
          EXPECT_EQ(h.snapshotTaken(), expected);
        }
      }
    }
  }
}

TEST_F(ToolTest, MoveShowsPositionAndPointerOfTheTool) {
  const std::pair<Tool, CanvasCursor> cursors[] = {
      {Tool::Pencil, CanvasCursor::Pencil},  {Tool::StealColour, CanvasCursor::Pipette},
      {Tool::SprayCan, CanvasCursor::Spray}, {Tool::FillRegion, CanvasCursor::Flood},
      {Tool::Brush, CanvasCursor::Arrow},    {Tool::None, CanvasCursor::Arrow}};
  for (auto [tool, cursor] : cursors) {
    select(tool);
    move(120, 45, 0);
    EXPECT_EQ(editor.canvasCursor, cursor) << ToolName(tool);
  }
  // One check after the loop is enough for the text, as each move went to the same point; what it
  // reads was left by the last tool, None.
  EXPECT_EQ(editor.panels[PanelCursor], "120,45");
  // Fractions and positions outside the canvas are shown as they are, neither rounded nor clipped.
  move(12.5f, -3, 0);
  EXPECT_EQ(editor.panels[PanelCursor], "12.5,-3");
  // The rulers count 15 units for 567 pixels, so 12.5 pixels come to about 0.33.
  EXPECT_DOUBLE_EQ(editor.shell.rulers.pointerX, 12.5 * 15 / 567);
  EXPECT_DOUBLE_EQ(editor.shell.rulers.pointerY, -3.0 * 15 / 567);
}

TEST_F(ToolTest, PressAndReleaseRecordThePointerInCentimetres) {
  press(567, 0, 2);
  EXPECT_DOUBLE_EQ(editor.shell.rulers.pointerX, 15.0);
  release(0, 56.7f, 2);
  // 56.7 has no exact float value, hence the tolerance; the 567 above converts to exactly 15.
  EXPECT_NEAR(editor.shell.rulers.pointerY, 1.5, 1e-5);
}

TEST_F(ToolTest, ArmedStampWithoutLeftButtonLeavesStatusAndPointerAlone) {
  select(Tool::Pencil);
  editor.tools.stamp.armed = true;
  // A planted text that the move to (30, 40) would replace if it were reported.
  editor.panels[PanelCursor] = "1,1";
  move(30, 40, 0);
  EXPECT_EQ(editor.panels[PanelCursor], "1,1");
  EXPECT_EQ(editor.canvasCursor, CanvasCursor::Arrow);
  EXPECT_EQ(editor.shell.rulers.pointerX, 0);
  // The same move with the left button held does go through, which shows that the button, not the
  // position, made the difference.
  move(30, 40, 1);
  EXPECT_EQ(editor.panels[PanelCursor], "30,40");
  EXPECT_EQ(editor.canvasCursor, CanvasCursor::Pencil);
}

TEST_F(ToolTest, ViewZoomPressesAndDragsChangeNothing) {
  select(Tool::ViewZoom);
  Surface before = canvas();
  press(10, 10);
  move(50, 50);
  release(50, 50);
  press(10, 10, 2);
  move(50, 50, 2);
  EXPECT_TRUE(SameSurface(before, canvas()));
}

TEST_F(ToolTest, LightingLightsOnceThenPutsTheToolDown) {
  // Silver leaves room to become lighter, so a lit pixel can be told from an untouched one.
  editor.canvas.image().fill(Silver);
  select(Tool::Lighting);
  platform.answerInput("50");
  platform.answerInput("10");
  press(40, 40);
  EXPECT_NE(at(40, 40), Silver);
  // This point is about 85 pixels from the press, far beyond the radius of 10 answered above.
  EXPECT_EQ(at(100, 100), Silver);
  EXPECT_EQ(editor.selectedTool(), Tool::None);
  press(100, 100);  // no second lighting, nothing asked
  EXPECT_EQ(at(100, 100), Silver);
  // Both answers went to the first press; one still queued would mean that the lighting had not
  // asked for it.
  EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(ToolTest, InsertTextFramesFollowThePointerAndReleaseOpensTheDialog) {
  select(Tool::InsertText);
  press(10, 20);
  EXPECT_TRUE(editor.overlays.textFrame.visible);
  move(30, 40);
  // The frame sits one pixel right of and below the pointer: a move to (30, 40) puts it at (31,
  // 41).
  EXPECT_EQ(editor.overlays.textFrame.left, 31);
  EXPECT_EQ(editor.overlays.textFrame.top, 41);
  release(30, 40);
  // The whole list is compared, so the dialog must have been opened exactly once, and no other
  // window with it.
  EXPECT_EQ(platform.shownWindows, std::vector<ToolWindow>{ToolWindow::InsertText});
}

}  // namespace
}  // namespace ink
