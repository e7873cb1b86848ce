// SPDX-License-Identifier: GPL-3.0-or-later
// Every input box answered with what a person might type by mistake, or with
// Cancel: no crash, and no change to the picture where the answer is refused.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "core/Editor.h"
#include "document/UnsavedChanges.h"
#include "editor/Startup.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"
#include "tools/CanvasMouse.h"
#include "tools/Toolbox.h"

namespace ink {
namespace {

const std::optional<std::string> kBadAnswers[] = {
    "",   "abc", "-1",  "1e9",       "99999999999999999999", std::string(10000, '7'), std::string(10000, 'x'),
    "  ", "NaN", "inf", std::nullopt};

std::string Shown(const std::optional<std::string>& answer) {
  if (!answer) return "Cancel";
  return answer->size() > 24 ? answer->substr(0, 8) + "... (" + std::to_string(answer->size()) + " characters)"
                             : "\"" + *answer + "\"";
}

Surface Picture() {
  Surface s(60, 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) s.setPixel(x, y, Rgb(x * 4, y * 6, (x * y) % 256));
  return s;
}

struct Prompter {
  const char* name;
  std::function<void(Editor&)> run;
  std::optional<std::string> firstAnswer;  // a sound answer to the first box, when the bad one goes to the second
  bool refusesEveryBadAnswer;              // then no undo snapshot either
  bool sizeOverTheLimitResets = false;     // New: a picture too large is refused with a blank canvas in its place
};

bool AllDigits(const std::optional<std::string>& answer) {
  return answer && !answer->empty() && answer->find_first_not_of("0123456789") == std::string::npos;
}

void Lighting(Editor& editor) {
  editor.run(Command::Lighting);
  CanvasPress(editor, 1, 0, 30, 20);
  CanvasRelease(editor, 1, 0, 30, 20);
}

const Prompter kPrompters[] = {
    {"New width", [](Editor& e) { e.run(Command::NewPicture); }, std::nullopt, true, true},
    {"New height", [](Editor& e) { e.run(Command::NewPicture); }, "100", true, true},
    {"Brightness", [](Editor& e) { e.run(Command::Brightness); }, std::nullopt, true},
    {"Pixelate", [](Editor& e) { e.run(Command::Pixelate); }, std::nullopt, true},
    {"Circular", [](Editor& e) { e.run(Command::Circular); }, std::nullopt, true},
    // The polygon count is only stored (and clamped): the picture never changes.
    {"Polygon sides", [](Editor& e) { ToolboxClick(e, ToolboxButton::Polygon); }, std::nullopt, false},
    // Lighting takes its snapshot before it asks; a refused level or radius lights nothing.
    {"Lighting level", Lighting, std::nullopt, false},
    {"Lighting radius", Lighting, "50", false},
};

class BadAnswers : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenMainWindow(editor);
    editor.canvas.setPicture(Picture());
    for (Surface& slot : editor.document.undoSnapshots) slot = Surface(1, 1, Rgb(1, 2, 3));
    MarkPictureUnchanged(editor);  // as if just opened
  }
  FakePlatform platform;
  Editor editor{platform};
};

TEST_F(BadAnswers, EveryInputBoxRefusesOrSurvivesThemAndThePictureStays) {
  for (const Prompter& prompter : kPrompters) {
    for (const auto& answer : kBadAnswers) {
      SCOPED_TRACE(std::string(prompter.name) + " answered " + Shown(answer));
      SetUp();
      const auto undo = editor.document.undoSnapshots;
      const auto panels = editor.panels;
      if (prompter.firstAnswer) platform.answerInput(prompter.firstAnswer);
      for (int i = 0; i < 2; ++i) platform.answerInput(answer);
      for (int i = 0; i < 2; ++i) platform.answerMessage(MessageAnswer::Ok);
      const int asked = platform.count("input");

      prompter.run(editor);

      EXPECT_GE(platform.count("input"), asked + (prompter.firstAnswer ? 2 : 1));
      if (prompter.sizeOverTheLimitResets && AllDigits(answer)) {
        // Every run of digits here is far over the limit: refused as too large, the canvas reset.
        ASSERT_NE(platform.last("message"), nullptr);
        EXPECT_EQ(platform.last("message")->text, "The Picture is too large to load");
        EXPECT_TRUE(SameSurface(Surface(editor.canvas.width(), 404, White), editor.canvas.image()));
        EXPECT_EQ(editor.panels[PanelFileName], "Untitled.BMP");
        platform.inputs.clear();
        platform.messages.clear();
        platform.asked.clear();
        continue;
      }
      EXPECT_TRUE(SameSurface(Picture(), editor.canvas.image()));
      EXPECT_EQ(editor.panels[PanelSize], panels[PanelSize]);
      EXPECT_EQ(editor.panels[PanelFileName], panels[PanelFileName]);
      if (prompter.refusesEveryBadAnswer) {
        for (std::size_t k = 0; k < undo.size(); ++k)
          EXPECT_TRUE(editor.document.undoSnapshots[k].samePixels(undo[k])) << "undo slot " << k << " changed";
      }
      if (editor.tools.polygon.sides) {
        EXPECT_GE(*editor.tools.polygon.sides, 3);
        EXPECT_LE(*editor.tools.polygon.sides, 20);
      }
      // A refusal that explains itself names the range it wants.
      if (const auto* box = platform.last("message")) {
        EXPECT_NE(box->text.find("2180"), std::string::npos) << box->text;
      }
      platform.inputs.clear();
      platform.messages.clear();
      platform.asked.clear();
    }
  }
}

// The table above must hold every prompt: each menu command and toolbox button
// is run once, and those that ask for typed text are listed.
TEST_F(BadAnswers, TheTableHoldsEveryCommandThatAsksForText) {
  std::set<std::string> asking;
  auto runOnce = [&](const std::string& name, const std::function<void()>& run) {
    SetUp();
    for (int i = 0; i < 4; ++i) {
      platform.answerInput("5");
      platform.answerMessage(MessageAnswer::Ok);
      platform.answerColour(std::nullopt);
      platform.answerOpen(std::nullopt);
      platform.answerSave(std::nullopt);
      platform.answerChoice(std::nullopt);
      platform.preferenceAnswers.push_back([](const Preferences&) { return std::nullopt; });
      platform.panelLayoutAnswers.push_back(std::nullopt);
    }
    platform.asked.clear();
    run();
    if (platform.count("input") > 0) asking.insert(name);
    platform.inputs.clear();
    platform.messages.clear();
    platform.colours.clear();
    platform.opens.clear();
    platform.saves.clear();
    platform.choices.clear();
    platform.preferenceAnswers.clear();
    platform.panelLayoutAnswers.clear();
  };
  for (Command command : editor.commands.registered())
    runOnce(std::string(CommandName(command)), [&] { editor.run(command); });
  for (const ToolboxButtonEntry& entry : ToolboxButtons())
    runOnce(std::string(entry.tip), [&] { ToolboxClick(editor, entry.button); });
  runOnce("Lighting tool", [&] { Lighting(editor); });
  EXPECT_EQ(asking, (std::set<std::string>{"NewPicture", "Brightness", "Pixelate", "Circular", "Draw Polygon",
                                           "Lighting tool"}));
}

}  // namespace
}  // namespace ink
