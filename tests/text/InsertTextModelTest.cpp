// SPDX-License-Identifier: GPL-3.0-or-later
// The insert-text dialog's model: opening, the control rules, the preview and Done.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/SurfaceCompare.h"
#include "text/ExtrusionAngle.h"
#include "text/InsertTextModel.h"
#include "text/TextFixture.h"
#include "tools/CanvasMouse.h"

namespace ink {
namespace {

// Makes the calls behind the insert-text dialog's controls and checks what each leaves in the
// editor: the canvas font, the floating label, the undo snapshot and the picture. The fixture
// opens the window and the model before a test body runs; the last test gets there by dragging on
// the canvas instead. Font, size and style choices go to the preview, the canvas font and the
// label at once, while the picture itself is lettered by done(). A message box takes its answer
// from a queue, so the answer is queued before the call that raises it.
constexpr ColourValue Red = 0x0000FF;

class InsertText : public TextFixture {
 protected:
  InsertText() {
    // Both colours are set before open(), since opening already draws the preview and the first
    // test counts its pixels in the face colour.
    editor.colours.left = Black;
    editor.colours.right = Red;
    platform.showToolWindow(ToolWindow::InsertText);  // as the canvas does on release
    form.open();
  }
  bool windowOpen() { return platform.isToolWindowOpen(ToolWindow::InsertText); }
  int changes = 0;
  InsertTextModel form{editor};
};

TEST_F(InsertText, OpeningFillsTheListsAndSelectsTheCanvasFont) {
  // The fixture installs the fonts in another order. "comic Neue" comes second, so the sort
  // ignores case; by byte value its small c would follow both DejaVu names.
  EXPECT_EQ(form.fontList.items,
            (std::vector<std::string>{"Bitstream Charter", "comic Neue", "DejaVu Sans", "DejaVu Serif"}));
  // 8 to 72 in steps of two makes (72 - 8) / 2 + 1 = 33 entries. ASSERT stops here because front()
  // and back() are undefined on an empty list.
  ASSERT_EQ(form.sizeList.items.size(), 33u);
  EXPECT_EQ(form.sizeList.items.front(), "8");
  EXPECT_EQ(form.sizeList.items.back(), "72");
  EXPECT_EQ(form.sizeList.text(), "10");
  EXPECT_EQ(form.fontList.text(), "DejaVu Sans");
  EXPECT_EQ(form.preview.Font, (FontSpec{"DejaVu Sans", 10}));
  EXPECT_EQ(editor.canvas.Font, (FontSpec{"DejaVu Sans", 10}));
  EXPECT_EQ(editor.overlays.textFrame.height, 40);
  EXPECT_EQ(editor.overlays.textFrame.font.name, "DejaVu Sans");
  EXPECT_EQ(form.angle, "45");
  EXPECT_EQ(form.depth, 1);
  EXPECT_FALSE(form.depthEnabled);
  EXPECT_FALSE(form.outlined || form.threeD || form.raised);
  // The preview shows "Example" in the face colour on the grey.
  EXPECT_GT(CountColour(form.preview.image(), Black), 20);
}

// The canvas font is not among the platform's fonts, so nothing is selected and the preview has no
// font name. Opening still brings the canvas from size 12 to 10, but leaves its name and bold flag
// alone.
TEST_F(InsertText, AnUninstalledCanvasFontLeavesTheListUnselected) {
  editor.canvas.Font = FontSpec{"Lucida Handwriting", 12, true};
  InsertTextModel fresh(editor);
  fresh.open();
  EXPECT_EQ(fresh.fontList.listIndex, -1);
  EXPECT_EQ(fresh.preview.Font.name, "");
  EXPECT_EQ(editor.canvas.Font.name, "Lucida Handwriting");
  EXPECT_EQ(editor.canvas.Font.size, 10);
  // The preview starts plain; the canvas keeps its styles until a style button is pressed.
  EXPECT_FALSE(fresh.preview.Font.bold);
  EXPECT_TRUE(editor.canvas.Font.bold);
}

TEST_F(InsertText, ChoosingAFontAndASizeSetsCanvasAndLabel) {
  // The text goes in first because the label's width depends on it: four characters at size 24
  // make 4 * 24 = 96.
  form.changeText("POW!");
  form.chooseFont(3);  // "DejaVu Serif"
  EXPECT_EQ(editor.canvas.Font.name, "DejaVu Serif");
  EXPECT_EQ(editor.overlays.textFrame.font.name, "DejaVu Serif");
  form.chooseSize(8);  // "24"
  EXPECT_EQ(editor.canvas.Font.size, 24);
  EXPECT_EQ(editor.overlays.textFrame.font.size, 24);
  EXPECT_EQ(editor.overlays.textFrame.height, 54);
  EXPECT_EQ(editor.overlays.textFrame.width, 4 * 24);
}

TEST_F(InsertText, TypingKeepsTheLabelInStep) {
  editor.colours.left = 0x00FF00;
  form.changeText("Zoöm");  // four characters, five bytes
  const TextOverlay& label = editor.overlays.textFrame;
  EXPECT_EQ(label.text, "Zoöm");
  // Width counts characters, not bytes: 4 * 10 = 40, where five bytes would give 50.
  EXPECT_EQ(label.width, 40);
  EXPECT_EQ(label.colour, 0x00FF00);
}

// Each row gives the clicks in order, then the state they must leave. Order matters between raised
// and 3D: 3D clicked on top of raised keeps both checked, but a click on raised, whether it checks
// or unchecks it, clears 3D. Outlined is locked exactly while 3D is checked, and the depth is
// enabled exactly then.
TEST_F(InsertText, EffectBoxRules) {
  enum Box { Outlined, ThreeD, Raised };
  struct Case {
    const char* name;
    std::vector<Box> clicks;
    bool outlined, threeD, raised, outlinedEnabled, frame5Enabled;
  } cases[] = {
      {"outlined", {Outlined}, true, false, false, true, false},
      {"outlined twice", {Outlined, Outlined}, false, false, false, true, false},
      {"3D", {ThreeD}, false, true, false, false, true},
      {"3D clears and locks outlined", {Outlined, ThreeD}, false, true, false, false, true},
      {"3D off again", {ThreeD, ThreeD}, false, false, false, true, false},
      {"outlined is locked under 3D", {ThreeD, Outlined}, false, true, false, false, true},
      {"raised clears outlined", {Outlined, Raised}, false, false, true, true, false},
      {"outlined clears raised", {Raised, Outlined}, true, false, false, true, false},
      {"raised clears 3D", {ThreeD, Raised}, false, false, true, true, false},
      {"3D keeps raised", {Raised, ThreeD}, false, true, true, false, true},
      {"unchecking raised clears 3D", {Raised, ThreeD, Raised}, false, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InsertTextModel f(editor);
    f.open();
    for (Box b : c.clicks) {
      if (b == Outlined) f.toggleOutlined();
      if (b == ThreeD) f.toggleThreeD();
      if (b == Raised) f.toggleRaised();
    }
    EXPECT_EQ(f.outlined, c.outlined);
    EXPECT_EQ(f.threeD, c.threeD);
    EXPECT_EQ(f.raised, c.raised);
    EXPECT_EQ(f.outlinedEnabled, c.outlinedEnabled);
    EXPECT_EQ(f.depthEnabled, c.frame5Enabled);
  }
}

// The rows share one editor and open() leaves the canvas styles alone, so a press must replace all
// four flags there, not flip one. The strikethrough row, for example, starts with a canvas still
// italic and underlined and has to end with strikethrough only.
TEST_F(InsertText, StyleButtons) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    FontSpec styles;  // only the four flags are compared
  } cases[] = {
      {"bold", {StyleBold}, {.bold = true}},
      {"bold twice", {StyleBold, StyleBold}, {}},
      {"italic and underline", {StyleItalic, StyleUnderline}, {.italic = true, .underline = true}},
      {"strikethrough", {StyleStrikethrough}, {.strikethrough = true}},
      {"plain clears all", {StyleBold, StyleItalic, StyleUnderline, StyleStrikethrough, StylePlain}, {}},
      {"plain then bold", {StyleItalic, StylePlain, StyleBold}, {.bold = true}},
  };
  auto flags = [](const FontSpec& f) { return std::tuple(f.bold, f.italic, f.underline, f.strikethrough); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InsertTextModel f(editor);
    f.open();
    for (int b : c.clicks) f.chooseStyle(b);
    EXPECT_EQ(flags(f.preview.Font), flags(c.styles));
    EXPECT_EQ(flags(editor.canvas.Font), flags(c.styles));
    EXPECT_EQ(flags(editor.overlays.textFrame.font), flags(c.styles));
  }
}

TEST_F(InsertText, PreviewLettersExampleWithTheEffect) {
  Surface plain = form.preview.image();
  form.toggleOutlined();
  EXPECT_GT(CountColour(form.preview.image(), Red), 20);
  form.toggleOutlined();
  EXPECT_TRUE(SameSurface(plain, form.preview.image()));
  // The typed text is not what the preview shows.
  form.changeText("Something else");
  EXPECT_TRUE(SameSurface(plain, form.preview.image()));
}

TEST_F(InsertText, AReducedAngleIsWrittenBackAndRedrawsThePreviewOnce) {
  form.toggleThreeD();
  // Set only after the 3D click, so that click's redraw is not counted.
  form.changed = [this] { ++changes; };
  form.changeAngle("725");
  EXPECT_EQ(form.angle, "5");
  // The typed change, then the writes "365" and "5", each redrawing once.
  EXPECT_EQ(changes, 3);
  InsertTextModel reference(editor);
  reference.open();
  reference.toggleThreeD();
  reference.changeAngle("5");
  EXPECT_TRUE(SameSurface(reference.preview.image(), form.preview.image()));
}

// Turns come off while the number is above 360, so 360 itself stays: 1080 goes to 720, then 360.
// The long number goes straight to 365, because 1000 and every higher power of ten leave 280 on
// division by 360, and 280 + 85 = 365.
TEST_F(InsertText, TheAngleBoxIsBroughtWithinATurnOneWriteAtATime) {
  struct Case {
    const char* typed;
    std::vector<std::string> writes;
  } cases[] = {
      {"725", {"365", "5"}},
      {"1000000000000000000000085", {"365", "5"}},  // far too long for repeated subtraction
      {"1080", {"720", "360"}},
      {"360", {}},
      {"", {"0"}},
      {"000", {"0"}},
  };
  form.toggleThreeD();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<std::string> steps;
    std::optional<std::string> lower = AngleLessTurns(c.typed);
    while (lower) {
      steps.push_back(*lower);
      lower = AngleLessTurns(*lower);
    }
    // An empty or all-zero entry has no turns to take off, but the box writes it back as "0", so
    // that step is added by hand. find_first_not_of gives npos for an empty string too.
    if (std::string(c.typed).find_first_not_of('0') == std::string::npos) steps.push_back("0");
    EXPECT_EQ(steps, c.writes);

    form.changeAngle("45");
    int redraws = 0;
    form.changed = [&] { ++redraws; };
    form.changeAngle(c.typed);
    // The handler refers to this pass's redraws, which is gone by the next changeAngle("45"), so
    // it must be removed here.
    form.changed = nullptr;
    EXPECT_EQ(redraws, 1 + int(c.writes.size())) << "the typed change, then a redraw per write";
    EXPECT_EQ(form.angle, c.writes.empty() ? c.typed : c.writes.back());
  }
  EXPECT_EQ(platform.count("message"), 0);
}

TEST_F(InsertText, ANonDigitAngleShowsTheErrorOnlyWhenTheThreeDEffectIsDrawn) {
  for (const char* typed : {"4a5", "-45", "4.5", " 45"}) {
    SCOPED_TRACE(typed);
    int before = platform.count("message");
    form.changeAngle(typed);  // 3D effect off: no check
    // Raised first, then 3D: the other way round, raised would clear 3D and the two would not both
    // be checked.
    form.toggleRaised();
    form.toggleThreeD();  // raised wins over 3D: no check either
    EXPECT_EQ(platform.count("message"), before);

    // The field is set directly because toggleRaised() would clear 3D as well. That skips the
    // redraw, so PreviewText() is called by hand.
    form.raised = false;
    platform.answerMessage(MessageAnswer::Ok);
    form.PreviewText();
    EXPECT_EQ(platform.count("message"), before + 1);
    const auto* asked = platform.last("message");
    EXPECT_EQ(asked->text, "The angle text box should only contain numbers");
    EXPECT_EQ(asked->title, "Error");
    EXPECT_EQ(asked->icon, MessageIcon::Error);
    EXPECT_EQ(form.angle, typed) << "the box is left for the user to mend";
    EXPECT_TRUE(
        SameSurface(Surface(InsertTextModel::PreviewWidth, InsertTextModel::PreviewHeight, InsertTextModel::Background),
                    form.preview.image()))
        << "not even the face is drawn";

    // The first click checks raised and drops 3D, the second unchecks raised, so the next entry
    // starts with all effects off and no error raised on the way.
    form.toggleRaised();  // clears 3D
    form.toggleRaised();
  }
  EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(InsertText, DoneLettersAtTheLabelAndCloses) {
  editor.tools.lineWidth = 7;
  editor.overlays.textFrame.visible = true;
  editor.overlays.textFrame.left = 40;
  editor.overlays.textFrame.top = 30;
  form.toggleOutlined();
  form.changeText("POW!");
  Surface before = editor.canvas.image();
  form.done();

  // The same lettering drawn directly at the label + 1.
  PictureBox reference(editor.canvas.width(), editor.canvas.height());
  reference.setTextRenderer(&renderer);
  reference.Font = editor.canvas.Font;
  DrawLettering(reference, 41, 31, "POW!",
                {.outlined = true, .face = editor.colours.left, .edge = editor.colours.right});
  EXPECT_TRUE(SameSurface(reference.image(), editor.canvas.image()));

  EXPECT_TRUE(SameSurface(before, editor.document.undoSnapshots[0]));
  EXPECT_EQ(editor.canvas.DrawWidth, 7);
  EXPECT_EQ(editor.canvas.ForeColor, Black);
  EXPECT_FALSE(editor.overlays.textFrame.visible);
  EXPECT_EQ(editor.overlays.textFrame.text, "");
  EXPECT_TRUE(form.unloaded());
  EXPECT_FALSE(windowOpen());
}

// With the label at (10, 10) the text starts at (11, 11). The outline's copies, offset by -1 to 1
// each way, put red dots on 10 to 12, and the face's black dot goes over the middle one last.
TEST_F(InsertText, DoneWithEmptyTextPaintsOnlyTheDotsAndTakesASnapshot) {
  editor.overlays.textFrame.left = 10;
  editor.overlays.textFrame.top = 10;
  form.toggleOutlined();
  form.done();
  std::initializer_list<std::tuple<int, int, ColourValue>> dots = {{10, 10, Red}, {11, 10, Red},   {12, 10, Red},
                                                                   {10, 11, Red}, {11, 11, Black}, {12, 11, Red},
                                                                   {10, 12, Red}, {11, 12, Red},   {12, 12, Red}};
  EXPECT_TRUE(SameSurface(canvasWith(dots), editor.canvas.image()));
  EXPECT_TRUE(SameSurface(canvasWith({}), editor.document.undoSnapshots[0]));
  EXPECT_FALSE(windowOpen());
}

TEST_F(InsertText, ANonDigitAngleStopsDoneWithTheDialogOpen) {
  form.toggleThreeD();
  form.changeText("POW!");
  platform.answerMessage(MessageAnswer::Ok);  // the preview's redraw
  form.changeAngle("4-5");
  platform.answerMessage(MessageAnswer::Ok);  // Done's drawing
  form.done();
  EXPECT_EQ(platform.count("message"), 2);
  EXPECT_TRUE(SameSurface(canvasWith({}), editor.canvas.image())) << "nothing drawn";
  // Shared pixels show that the snapshot was taken and that the canvas has not been written to
  // since, which would have parted the two.
  EXPECT_TRUE(editor.document.undoSnapshots[0].sharesPixelsWith(editor.canvas.image())) << "snapshot taken";
  // The window and the typed words stay, so the angle can be mended and done() called again.
  EXPECT_FALSE(form.unloaded());
  EXPECT_TRUE(windowOpen());
  EXPECT_EQ(editor.overlays.textFrame.text, "POW!");
  // The preview stays empty.
  EXPECT_TRUE(
      SameSurface(Surface(InsertTextModel::PreviewWidth, InsertTextModel::PreviewHeight, InsertTextModel::Background),
                  form.preview.image()));
  // Mended, Done letters and closes.
  form.changeAngle("45");
  form.done();
  EXPECT_TRUE(form.unloaded());
  EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(InsertText, CancelHidesTheLabelAndDrawsNothing) {
  editor.overlays.textFrame.visible = true;
  form.changeText("POW!");
  form.cancel();
  EXPECT_FALSE(editor.overlays.textFrame.visible);
  EXPECT_EQ(editor.overlays.textFrame.text, "");
  EXPECT_TRUE(SameSurface(canvasWith({}), editor.canvas.image()));
  EXPECT_TRUE(editor.document.undoSnapshots[0].empty());
  EXPECT_FALSE(windowOpen());
}

// Uses the plain fixture, because here the release on the canvas has to open the window. One pixel
// comes from the drag, which puts the label at (50 + 1, 60 + 1), and one from done(), which
// letters at the label + 1, giving (52, 62).
TEST_F(TextFixture, PlacedOnTheCanvasByDragAndLetteredTwoPixelsFromTheLastPoint) {
  editor.colours.right = Red;
  editor.selectTool(Tool::InsertText);
  CanvasPress(editor, 1, 0, 30, 40);
  EXPECT_TRUE(editor.overlays.textFrame.visible);
  CanvasMove(editor, 1, 0, 50, 60);
  EXPECT_EQ(editor.overlays.textFrame.left, 51);
  EXPECT_EQ(editor.overlays.textFrame.top, 61);
  CanvasRelease(editor, 1, 0, 50, 60);
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::InsertText));

  InsertTextModel form(editor);
  form.open();
  form.toggleOutlined();
  form.done();  // an empty text: the outline's dots around the face's dot at (52, 62)
  std::initializer_list<std::tuple<int, int, ColourValue>> dots = {{51, 61, Red}, {52, 61, Red},   {53, 61, Red},
                                                                   {51, 62, Red}, {52, 62, Black}, {53, 62, Red},
                                                                   {51, 63, Red}, {52, 63, Red},   {53, 63, Red}};
  EXPECT_TRUE(SameSurface(canvasWith(dots), editor.canvas.image()));
  EXPECT_FALSE(editor.overlays.textFrame.visible);
}

}  // namespace
}  // namespace ink
