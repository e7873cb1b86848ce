// SPDX-License-Identifier: GPL-3.0-or-later
// A long day's work on the largest canvas: ten thousand tool events and two
// hundred filters and effects. Once every kind of work has run, the memory the
// program holds must stay flat: no more pixel buffers than the warm-up needed
// (the undo history, the redo slot, the clipboard and the filters' grids are
// bounded), and outside the sanitizers no growth of the resident memory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/Editor.h"
#include "editor/Startup.h"
#include "core/StatusBar.h"
#include "support/FakePlatform.h"
#include "surface/PixelMemory.h"
#include "surface/Surface.h"
#include "tools/CanvasMouse.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr bool kSlowBuild = true;  // unoptimised and checked: whole-picture passes cost many times more
#else
constexpr bool kSlowBuild = false;
#endif

constexpr int kSide = 2184;  // the largest canvas: 2180 typed, plus 4

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

struct Peak {
  std::size_t pixelBytes = 0, buffers = 0, tiles = 0, resident = 0;
  void sample() {
    PixelMemory m = LivePixelMemory();
    pixelBytes = std::max(pixelBytes, m.bytes + m.pooledBytes);
    buffers = std::max(buffers, m.buffers);
    tiles = std::max(tiles, m.tiles);
    resident = std::max(resident, ResidentBytes());
  }
};

class LongUse : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenMainWindow(editor);
    platform.answerInput(std::to_string(kSide - 4));
    platform.answerInput(std::to_string(kSide - 4));
    editor.run(Command::NewPicture);
    ASSERT_EQ(editor.canvas.width(), kSide);
    ASSERT_EQ(editor.canvas.height(), kSide);
    // The zoom window open, so every pointer move also refreshes its picture.
    ToolboxClick(editor, ToolboxButton::ZoomWindow);
  }

  float coordinate() { return std::uniform_real_distribution<float>(-20.0f, kSide + 20.0f)(random); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

  // One stroke of the chosen tool: a press, some moves with the button held, a release.
  void stroke(int button, int moves) {
    float x = coordinate(), y = coordinate();
    CanvasPress(editor, button, 0, x, y);
    ++events;
    for (int i = 0; i < moves; ++i) {
      x = std::clamp(x + static_cast<float>(pick(81) - 40), -30.0f, kSide + 30.0f);
      y = std::clamp(y + static_cast<float>(pick(81) - 40), -30.0f, kSide + 30.0f);
      CanvasMove(editor, button, 0, x, y);
      ++events;
    }
    CanvasRelease(editor, button, 0, x, y);
    ++events;
  }

  // A tool chosen at random, with its settings, used for one stroke.
  void toolWork() {
    const int button = pick(4) == 0 ? 2 : 1;
    LineWidthChanged(editor, 1 + pick(20));
    switch (pick(14)) {
      case 0:
        ToolboxClick(editor, ToolboxButton::Pencil);
        stroke(button, 30);
        break;  // pencil
      case 1:
        ToolboxClick(editor, ToolboxButton::Brush);
        BrushTipClick(editor, pick(12));
        stroke(1, 30);
        break;
      case 2:
        ToolboxClick(editor, ToolboxButton::Smudge);
        stroke(1, 10);
        break;  // smudge
      case 3:
        ToolboxClick(editor, ToolboxButton::FillRegion);
        FillPatternClick(editor, pick(7));
        stroke(button, 0);
        break;
      case 4:
        ToolboxClick(editor, ToolboxButton::StealColour);
        stroke(button, 5);
        break;  // steal colour
      case 5:
        ToolboxClick(editor, ToolboxButton::DrawLine);
        LineStyleClick(editor, pick(5));
        stroke(1, 8);
        break;
      case 6:
        ToolboxClick(editor, ToolboxButton::DrawEllipse);
        ShapeOptionClick(editor, pick(2));
        stroke(1, 8);
        break;
      case 7:
        ToolboxClick(editor, ToolboxButton::DrawRectangle);
        ShapeOptionClick(editor, pick(2));
        stroke(1, 8);
        break;
      case 8:
        platform.answerInput(std::to_string(3 + pick(18)));
        ToolboxClick(editor, ToolboxButton::Polygon);  // polygon
        stroke(1, 8);
        break;
      case 9:  // select, copy or cut, paste and drop
        ToolboxClick(editor, ToolboxButton::SelectArea);
        stroke(1, 6);
        ToolboxClick(editor, pick(2) ? ToolboxButton::Copy : ToolboxButton::Cut);
        ToolboxClick(editor, ToolboxButton::Paste);
        stroke(1, 6);
        break;
      case 10:
        ToolboxClick(editor, ToolboxButton::SprayCan);
        stroke(1, 20);
        break;  // spray
      case 11:
        ToolboxClick(editor, ToolboxButton::Stipple);
        stroke(1, 20);
        break;  // stipple
      case 12:  // clone: Alt sets the source, then a stroke
        ToolboxClick(editor, ToolboxButton::CloneTool);
        CanvasPress(editor, 1, 4, coordinate(), coordinate());
        CanvasRelease(editor, 1, 4, 0, 0);
        events += 2;
        stroke(1, 20);
        break;
      case 13:  // a stamp
        ToolboxClick(editor, static_cast<ToolboxButton>(static_cast<int>(ToolboxButton::SpeechBalloonSmall) + pick(9)));
        stroke(1, 0);
        break;
    }
    if (pick(50) == 0) TimerTick(editor);
  }

  // A filter or effect: each kind once during the warm-up, then mostly the
  // quicker ones (in slow builds the single-pass ones) and now and then any.
  void pictureWork() {
    static const std::vector<Command> all = {Command::Invert,       Command::GreyScale,
                                             Command::Aqua,         Command::BlackAndWhite,
                                             Command::Brightness,   Command::ReplaceIndividualColour,
                                             Command::Blur,         Command::BlurMore,
                                             Command::Sharpen,      Command::SharpenMore,
                                             Command::Emboss,       Command::Diffuse,
                                             Command::DiffuseMore,  Command::Pixelate,
                                             Command::Circular,     Command::FlipHorizontal,
                                             Command::FlipVertical, Command::Rotate,
                                             Command::Wave,         Command::Hammered,
                                             Command::Undo,         Command::Redo};
    static const std::vector<Command> quick = {
        Command::Invert,         Command::GreyScale,    Command::Aqua,
        Command::BlackAndWhite,  Command::Brightness,   Command::ReplaceIndividualColour,
        Command::Blur,           Command::Sharpen,      Command::Emboss,
        Command::FlipHorizontal, Command::FlipVertical, Command::Rotate,
        Command::Undo,           Command::Redo};
    static const std::vector<Command> singlePass = {Command::Invert,    Command::FlipHorizontal, Command::FlipVertical,
                                                    Command::GreyScale, Command::Undo,           Command::Redo};
    const std::vector<Command>& usual = kSlowBuild ? singlePass : quick;
    Command command;
    if (warmUpIndex < all.size())
      command = all[warmUpIndex++];
    else if (pick(kSlowBuild ? 40 : 10) == 0)
      command = all[pick(static_cast<int>(all.size()))];
    else
      command = usual[pick(static_cast<int>(usual.size()))];
    if (command == Command::Brightness) platform.answerInput(std::to_string(60 + pick(80)));
    // Small blocks cost a circle or a box a pixel: whole seconds on this canvas, each.
    if (command == Command::Pixelate || command == Command::Circular) platform.answerInput(std::to_string(6 + pick(5)));
    editor.run(command);
    if (pick(3) == 0) {  // the lighting tool, armed by its command
      editor.run(Command::Lighting);
      platform.answerInput("40");
      platform.answerInput(std::to_string(10 + pick(200)));
      CanvasPress(editor, 1, 0, coordinate(), coordinate());
      CanvasRelease(editor, 1, 0, 0, 0);
      events += 2;
    }
  }

  FakePlatform platform;
  Editor editor{platform};
  std::mt19937 random{20260115};
  int events = 0;
  std::size_t warmUpIndex = 0;
};

TEST_F(LongUse, TenThousandToolEventsAndTwoHundredFiltersKeepTheMemoryFlat) {
  constexpr int kToolEvents = 10000, kCommands = 200;
  int commands = 0;
  Peak warmUp, later;
  // Work in rounds mixing both kinds; the first fifth is the warm-up.
  while (events < kToolEvents || commands < kCommands) {
    const bool warmingUp = events < kToolEvents / 5;
    const int toolTarget = std::min(kToolEvents, events + kToolEvents / 100);
    while (events < toolTarget) toolWork();
    if (commands < kCommands) {
      pictureWork();
      pictureWork();
      commands += 2;
    }
    (warmingUp ? warmUp : later).sample();
    ASSERT_FALSE(HasFailure());
    // No box was shown; answers a tool did not ask for are dropped.
    platform.inputs.clear();
    ASSERT_EQ(platform.count("message"), 0) << platform.last("message")->text;
  }
  std::printf(
      "%d tool events, %d commands; pixel memory %zu MiB (warm-up %zu MiB) in %zu buffers (%zu) and %zu tiles; "
      "resident %zu MiB (%zu MiB)\n",
      events, commands, later.pixelBytes >> 20, warmUp.pixelBytes >> 20, later.buffers, warmUp.buffers, later.tiles,
      later.resident >> 20, warmUp.resident >> 20);

  EXPECT_EQ(editor.canvas.width(), kSide);
  EXPECT_EQ(editor.canvas.height(), kSide);
  // Whole buffers (the canvas, scratch and pooled blocks) must not pile up.
  EXPECT_LE(later.buffers, warmUp.buffers + 2) << "pixel buffers pile up in long use";
  // Snapshots share the canvas's pixels in tiles, so what they hold follows
  // how much each step changed and may peak after the warm-up; it can never
  // pass the pictures the history keeps: its undo slots, the redo slot and
  // the picture as last saved.
  const std::size_t tilesAcross = (kSide + TileSide - 1) / TileSide;
  const std::size_t heldPictures = editor.document.undoSnapshots.size() + 2;
  EXPECT_LE(later.tiles, heldPictures * tilesAcross * tilesAcross) << "snapshot tiles pile up in long use";
#if !defined(__SANITIZE_ADDRESS__)
  const std::size_t canvasBytes = static_cast<std::size_t>(kSide) * kSide * 4;
  // The sanitizer's quarantine keeps freed blocks for a while; elsewhere the process must not grow.
  EXPECT_LE(later.resident, warmUp.resident + 2 * canvasBytes) << "resident memory grew in long use";
#endif
}

}  // namespace
}  // namespace ink
