// The insert-text dialog's model: opening, the control rules, the preview and Done.
#include <gtest/gtest.h>

#include "support/SurfaceCompare.h"
#include "text/InsertTextForm.h"
#include "text/TextFixture.h"
#include "tools/CanvasMouse.h"

namespace ink {
namespace {

// Tests the dialog's model without widgets by calling its handlers directly, then comparing form
// fields, the canvas font, the label overlay and whole pictures. The InsertText fixture opens the
// tool window on the platform and loads a form, and tests that need untouched boxes or another
// starting font load a further form on the same editor. Expected pictures are given dot by dot or
// lettered on a separate box with DrawLettering. The last test uses the plain text fixture and
// comes in through the canvas mouse handlers.
constexpr ColourValue Red = 0x0000FF;

class InsertText : public TextFixture {
 protected:
  InsertText() {
    // Set before Load, which already draws the preview: black is the face and red the outline in
    // the pixel checks below.
    editor.shared.LeftButtonColour = Black;
    editor.shared.RightButtonColour = Red;
    platform.showToolWindow(ToolWindow::InsertText);  // as the canvas does on release
    form.Load();
  }
  bool windowOpen() { return platform.isToolWindowOpen(ToolWindow::InsertText); }
  int changes = 0;
  // The editor sits in the base class, so it exists before the form is built from it.
  InsertTextForm form{editor};
};

TEST_F(InsertText, OpeningFillsTheListsAndSelectsTheCanvasFont) {
  // Sorted without regard to case: in plain byte order "comic Neue" would come last.
  EXPECT_EQ(form.Combo1.items,
            (std::vector<std::string>{"Bitstream Charter", "comic Neue", "DejaVu Sans", "DejaVu Serif"}));
  // Sizes go from 8 to 72 in steps of 2: (72 - 8) / 2 + 1 = 33.
  ASSERT_EQ(form.Combo2.items.size(), 33u);
  EXPECT_EQ(form.Combo2.items.front(), "8");
  EXPECT_EQ(form.Combo2.items.back(), "72");
  EXPECT_EQ(form.Combo2.text(), "10");
  EXPECT_EQ(form.Combo1.text(), "DejaVu Sans");
  EXPECT_EQ(form.ExamplePic.Font, (FontSpec{"DejaVu Sans", 10}));
  EXPECT_EQ(editor.MainPic.Font, (FontSpec{"DejaVu Sans", 10}));
  EXPECT_EQ(editor.overlays.TextPic.height, 40);
  EXPECT_EQ(editor.overlays.TextPic.font.name, "DejaVu Sans");
  EXPECT_EQ(form.Text2, "45");
  EXPECT_EQ(form.Slider1, 1);
  EXPECT_FALSE(form.Frame5Enabled);
  EXPECT_FALSE(form.Check1 || form.Check2 || form.Check3);
  // The preview shows "Example" in the face colour on the grey.
  EXPECT_GT(CountColour(form.ExamplePic.image(), Black), 20);
}

TEST_F(InsertText, AnUninstalledCanvasFontLeavesTheListUnselected) {
  editor.MainPic.Font = FontSpec{"Lucida Handwriting", 12, true};
  InsertTextForm fresh(editor);
  fresh.Load();
  // The canvas font is not among the installed ones, so nothing is selected and the preview gets
  // no font name, while the canvas keeps its own.
  EXPECT_EQ(fresh.Combo1.listIndex, -1);
  EXPECT_EQ(fresh.ExamplePic.Font.name, "");
  EXPECT_EQ(editor.MainPic.Font.name, "Lucida Handwriting");
  // Opening selects size 10 and writes it to the canvas, replacing the 12 set above.
  EXPECT_EQ(editor.MainPic.Font.size, 10);
  // The preview starts plain; the canvas keeps its styles until a style button is pressed.
  EXPECT_FALSE(fresh.ExamplePic.Font.bold);
  EXPECT_TRUE(editor.MainPic.Font.bold);
}

TEST_F(InsertText, ChoosingAFontAndASizeSetsCanvasAndLabel) {
  form.Text1Change("POW!");
  form.Combo1Click(3);  // "DejaVu Serif"
  EXPECT_EQ(editor.MainPic.Font.name, "DejaVu Serif");
  EXPECT_EQ(editor.overlays.TextPic.font.name, "DejaVu Serif");
  // Entry 8 is 8 + 8 * 2 = 24.
  form.Combo2Click(8);  // "24"
  EXPECT_EQ(editor.MainPic.Font.size, 24);
  EXPECT_EQ(editor.overlays.TextPic.font.size, 24);
  // The two label heights tested fit size + 30: 10 gives 40 and 24 gives 54.
  EXPECT_EQ(editor.overlays.TextPic.height, 54);
  // Four characters, each as wide as the font size: 96.
  EXPECT_EQ(editor.overlays.TextPic.width, 4 * 24);
}

TEST_F(InsertText, TypingKeepsTheLabelInStep) {
  editor.shared.LeftButtonColour = 0x00FF00;
  form.Text1Change("Zoöm");  // four characters, five bytes
  const TextOverlay& label = editor.overlays.TextPic;
  EXPECT_EQ(label.text, "Zoöm");
  // Counted in characters, 4 * 10; counting bytes would give 50.
  EXPECT_EQ(label.width, 40);
  // The colour was changed after Load, so the label must pick it up when text is typed.
  EXPECT_EQ(label.colour, 0x00FF00);
}

TEST_F(InsertText, EffectBoxRules) {
  enum Box { Outlined, ThreeD, Raised };
  // A row gives the clicks from a fresh form and the state they must end in. The rules depend on
  // order: 3D after raised keeps both, but raised after 3D clears 3D. In the last row raised goes
  // on, 3D joins it, and the second click on raised clears both and unlocks outlined.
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
    // A new form for each row, so that boxes set by one row do not carry over to the next.
    InsertTextForm f(editor);
    f.Load();
    for (Box b : c.clicks) {
      // The handler flips the box itself and must ignore the click while the box is locked, as in
      // the row that clicks 3D and then outlined.
      if (b == Outlined) f.Check1Click();
      if (b == ThreeD) f.Check2Click();
      if (b == Raised) f.Check3Click();
    }
    EXPECT_EQ(f.Check1, c.outlined);
    EXPECT_EQ(f.Check2, c.threeD);
    EXPECT_EQ(f.Check3, c.raised);
    EXPECT_EQ(f.Check1Enabled, c.outlinedEnabled);
    EXPECT_EQ(f.Frame5Enabled, c.frame5Enabled);
  }
}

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
  // Compares the four flags alone, because the font names and sizes differ from those in the
  // table.
  auto flags = [](const FontSpec& f) { return std::tuple(f.bold, f.italic, f.underline, f.strikethrough); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InsertTextForm f(editor);
    f.Load();
    // A press gives the canvas the preview's whole set of flags, not just the one pressed. The
    // canvas still has italic and underline from the third row when the fourth starts, yet must
    // end with strikethrough alone.
    for (int b : c.clicks) f.Command3Click(b);
    EXPECT_EQ(flags(f.ExamplePic.Font), flags(c.styles));
    EXPECT_EQ(flags(editor.MainPic.Font), flags(c.styles));
    EXPECT_EQ(flags(editor.overlays.TextPic.font), flags(c.styles));
  }
}

TEST_F(InsertText, PreviewLettersExampleWithTheEffect) {
  Surface plain = form.ExamplePic.image();
  form.Check1Click();
  EXPECT_GT(CountColour(form.ExamplePic.image(), Red), 20);
  form.Check1Click();
  // Switching the outline off must bring back exactly the first preview, with no red left behind.
  EXPECT_TRUE(SameSurface(plain, form.ExamplePic.image()));
  // The typed text is not what the preview shows.
  form.Text1Change("Something else");
  EXPECT_TRUE(SameSurface(plain, form.ExamplePic.image()));
}

TEST_F(InsertText, AReducedAngleIsWrittenBackAndRedrawsThePreviewOnce) {
  form.Check2Click();
  // Set after the 3D click, so the count covers the redraws caused by the angle and not that
  // click's own.
  form.changed = [this] { ++changes; };
  form.Text2Change("725");
  EXPECT_EQ(form.Text2, "5");
  // The typed change, then the writes "365" and "5", each redrawing once.
  EXPECT_EQ(changes, 3);
  InsertTextForm reference(editor);
  reference.Load();
  reference.Check2Click();
  // Typing 5 directly must give the same picture as the reduced 725, so the last redraw used the
  // final angle.
  reference.Text2Change("5");
  EXPECT_TRUE(SameSurface(reference.ExamplePic.image(), form.ExamplePic.image()));
}

TEST_F(InsertText, DoneLettersAtTheLabelAndCloses) {
  // An easily recognised value: the canvas's DrawWidth must equal it once Done has run.
  editor.tools.Slider1 = 7;
  editor.overlays.TextPic.visible = true;
  editor.overlays.TextPic.left = 40;
  editor.overlays.TextPic.top = 30;
  form.Check1Click();
  form.Text1Change("POW!");
  // The canvas before lettering, which the first undo picture must match afterwards.
  Surface before = editor.MainPic.image();
  form.Command1Click();

  InsertTextForm angle(editor);  // the same lettering drawn directly at the label + 1
  PictureBox reference(editor.MainPic.width(), editor.MainPic.height());
  reference.setTextRenderer(&renderer);
  // The reference needs the same size, renderer and font as the canvas, or the pixel comparison
  // would fail for reasons other than the lettering.
  reference.Font = editor.MainPic.Font;
  // The label is at (40, 30) and Done letters one pixel further each way, at (41, 31).
  DrawLettering(editor, reference, 41, 31, "POW!", {.outlined = true}, angle);
  EXPECT_TRUE(SameSurface(reference.image(), editor.MainPic.image()));

  EXPECT_TRUE(SameSurface(before, editor.document.UndoPicBox[0]));
  EXPECT_EQ(editor.MainPic.DrawWidth, 7);
  EXPECT_EQ(editor.MainPic.ForeColor, Black);
  EXPECT_FALSE(editor.overlays.TextPic.visible);
  EXPECT_EQ(editor.overlays.TextPic.text, "");
  EXPECT_TRUE(form.unloaded());
  EXPECT_FALSE(windowOpen());
}

TEST_F(InsertText, DoneWithEmptyTextPaintsOnlyTheDotsAndTakesASnapshot) {
  editor.overlays.TextPic.left = 10;
  editor.overlays.TextPic.top = 10;
  form.Check1Click();
  form.Command1Click();
  // The label at (10, 10) puts the face at (11, 11). Even an empty text leaves one dot there,
  // drawn over the outline's red dots, so the middle is black with eight red around it.
  std::initializer_list<std::tuple<int, int, ColourValue>> dots = {
      {10, 10, Red}, {11, 10, Red}, {12, 10, Red}, {10, 11, Red}, {11, 11, Black},
      {12, 11, Red}, {10, 12, Red}, {11, 12, Red}, {12, 12, Red}};
  EXPECT_TRUE(SameSurface(canvasWith(dots), editor.MainPic.image()));
  // Done stores an undo picture even when nothing was typed; here it is the blank canvas.
  EXPECT_TRUE(SameSurface(canvasWith({}), editor.document.UndoPicBox[0]));
  EXPECT_FALSE(windowOpen());
}

TEST_F(InsertText, ANonDigitAngleStopsDoneWithTheDialogOpen) {
  form.Check2Click();
  form.Text1Change("POW!");
  // Answers are queued before the calls that ask for them: one for the preview's redraw and one
  // for Done.
  platform.answerMessage(MessageAnswer::Ok);  // the preview's redraw
  form.Text2Change("4-5");
  platform.answerMessage(MessageAnswer::Ok);  // Done's drawing
  form.Command1Click();
  EXPECT_EQ(platform.count("message"), 2);
  EXPECT_TRUE(SameSurface(canvasWith({}), editor.MainPic.image())) << "nothing drawn";
  // Sharing pixels shows two things: the undo picture was taken from this canvas, and nothing has
  // been written to the canvas since.
  EXPECT_TRUE(editor.document.UndoPicBox[0].sharesPixelsWith(editor.MainPic.image())) << "snapshot taken";
  EXPECT_FALSE(form.unloaded());
  EXPECT_TRUE(windowOpen());
  // The typed text stays, so the angle can be mended and Done pressed again without retyping.
  EXPECT_EQ(editor.overlays.TextPic.text, "POW!");
  // The preview stays empty.
  EXPECT_TRUE(SameSurface(Surface(InsertTextForm::PreviewWidth, InsertTextForm::PreviewHeight,
                                  InsertTextForm::Background),
                          form.ExamplePic.image()));
  // Mended, Done letters and closes.
  form.Text2Change("45");
  form.Command1Click();
  EXPECT_TRUE(form.unloaded());
  // Both queued answers went to the bad angle; the mended run had none waiting and finished
  // without needing one.
  EXPECT_TRUE(platform.allAnswersUsed());
}

TEST_F(InsertText, CancelHidesTheLabelAndDrawsNothing) {
  editor.overlays.TextPic.visible = true;
  form.Text1Change("POW!");
  form.Command2Click();
  EXPECT_FALSE(editor.overlays.TextPic.visible);
  EXPECT_EQ(editor.overlays.TextPic.text, "");
  EXPECT_TRUE(SameSurface(canvasWith({}), editor.MainPic.image()));
  // Cancel takes no undo picture, unlike Done, which takes one even for an empty text.
  EXPECT_TRUE(editor.document.UndoPicBox[0].empty());
  EXPECT_FALSE(windowOpen());
}

// Built on the plain fixture, where no dialog is open yet, so that the mouse release can be seen
// to open it.
TEST_F(TextFixture, PlacedOnTheCanvasByDragAndLetteredTwoPixelsFromTheLastPoint) {
  editor.shared.RightButtonColour = Red;
  editor.setSelectedToolName("Insert Text");
  MainPicMouseDown(editor, 1, 0, 30, 40);
  EXPECT_TRUE(editor.overlays.TextPic.visible);
  MainPicMouseMove(editor, 1, 0, 50, 60);
  // The label follows the pointer one pixel right and down: (50, 60) puts it at (51, 61).
  EXPECT_EQ(editor.overlays.TextPic.left, 51);
  EXPECT_EQ(editor.overlays.TextPic.top, 61);
  MainPicMouseUp(editor, 1, 0, 50, 60);
  EXPECT_TRUE(platform.isToolWindowOpen(ToolWindow::InsertText));

  // The platform merely records the window as open, so the form is made and loaded by hand here.
  InsertTextForm form(editor);
  form.Load();
  form.Check1Click();
  form.Command1Click();  // an empty text: the outline's dots around the face's dot at (52, 62)
  // The offsets add up: pointer 50, label 51, face 52 across, and 60, 61, 62 down, with the
  // outline one dot out on all sides.
  std::initializer_list<std::tuple<int, int, ColourValue>> dots = {
      {51, 61, Red}, {52, 61, Red}, {53, 61, Red}, {51, 62, Red}, {52, 62, Black},
      {53, 62, Red}, {51, 63, Red}, {52, 63, Red}, {53, 63, Red}};
  EXPECT_TRUE(SameSurface(canvasWith(dots), editor.MainPic.image()));
  EXPECT_FALSE(editor.overlays.TextPic.visible);
}

}  // namespace
}  // namespace ink
