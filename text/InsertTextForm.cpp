/*
 * Runs the dialog that puts lettering on the canvas and keeps its choices in step in three places:
 * the preview box, the canvas font and the text overlay. A font choice goes to the preview first
 * and is copied from there to the other two; then the preview is redrawn and the changed callback
 * runs. Load fills the lists and sets the starting choices, so it comes before any choice by
 * index. Command1Click draws the text on the canvas and Command2Click gives up; both finish in
 * closeWindow, after which neither does anything.
 */
#include "text/InsertTextForm.h"

#include <algorithm>
#include <cctype>

#include "core/Editor.h"
#include "document/Undo.h"
#include "surface/Numbers.h"

namespace ink {

// Counts UTF-8 characters, not bytes: "é" is C3 A9, and A9 & C0 = 80 marks the second byte as a
// continuation, so the result is 1.
int CharacterCount(const std::string& text) {
  int count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the character before
  return count;
}

namespace {
bool AlphabeticallyBefore(const std::string& a, const std::string& b) {
  // The bytes are taken as unsigned char because tolower is undefined for negative values other
  // than EOF.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) < std::tolower(y);
  });
}
}  // namespace

InsertTextForm::InsertTextForm(Editor& editor)
    : ExamplePic(PreviewWidth, PreviewHeight, Background), editor_(editor) {
  ExamplePic.AutoSize = false;
  // The preview starts in the platform's default font until a font is chosen.
  ExamplePic.Font = FontSpec{"", 8};
  ExamplePic.setTextRenderer(editor.MainPic.textRenderer());
}

LetteringEffects InsertTextForm::effects() const {
  return LetteringEffects{Check1, Check2, Check3, Slider1};
}

// An estimate that takes each character to be as wide as the font size: 5 characters at size 10
// give 50.
int InsertTextForm::textPicWidth() const {
  return static_cast<int>(RoundHalfEven(CharacterCount(Text1) * ExamplePic.Font.size));
}

void InsertTextForm::notify() {
  if (changed) changed();
}

void InsertTextForm::Load() {
  editor_.overlays.TextPic.colour = editor_.shared.LeftButtonColour;

  Combo1.items = editor_.platform.fontNames();
  std::stable_sort(Combo1.items.begin(), Combo1.items.end(), AlphabeticallyBefore);
  Combo1.listIndex = -1;

  Combo2.items.clear();
  for (int size = 8; size <= 72; size += 2) Combo2.items.push_back(std::to_string(size));
  // Index 1 is 8 + 2 = 10. The click also writes 10 into the canvas font, so opening the dialog
  // replaces the size used before.
  Combo2Click(1);  // "10"

  // The last entry naming the canvas font stays selected; none when it is not installed.
  const std::string canvasFont = editor_.MainPic.Font.name;
  for (int i = 0; i < int(Combo1.items.size()); ++i)
    if (Combo1.items[i] == canvasFont) Combo1Click(i);

  // Needed when no entry matched the canvas font, as Combo1Click has then not set the preview's
  // name.
  ExamplePic.Font.name = Combo1.text();
  ExamplePic.Font.size = LeadingNumber(Combo2.text());
  notify();
}

void InsertTextForm::Combo1Click(int index) {
  if (index < 0 || index >= int(Combo1.items.size())) return;
  Combo1.listIndex = index;
  ExamplePic.Font.name = Combo1.text();
  editor_.MainPic.Font.name = ExamplePic.Font.name;
  TextOverlay& label = editor_.overlays.TextPic;
  label.font.name = editor_.MainPic.Font.name;
  label.width = textPicWidth();
  PreviewText();
  notify();
}

void InsertTextForm::Combo2Click(int index) {
  if (index < 0 || index >= int(Combo2.items.size())) return;
  Combo2.listIndex = index;
  ExamplePic.Font.size = LeadingNumber(Combo2.text());
  editor_.MainPic.Font.size = ExamplePic.Font.size;
  TextOverlay& label = editor_.overlays.TextPic;
  label.font.size = editor_.MainPic.Font.size;
  // Size 10 gives a height of 40. The width on the next line reads the preview's font size, so it
  // must come after the new size is set above.
  label.height = static_cast<int>(RoundHalfEven(label.font.size + 30));
  label.width = textPicWidth();
  PreviewText();
  notify();
}

void InsertTextForm::Command3Click(int index) {
  FontSpec& preview = ExamplePic.Font;
  switch (index) {
    case StylePlain: preview.bold = preview.italic = preview.underline = preview.strikethrough = false; break;
    case StyleBold: preview.bold = !preview.bold; break;
    case StyleItalic: preview.italic = !preview.italic; break;
    case StyleUnderline: preview.underline = !preview.underline; break;
    case StyleStrikethrough: preview.strikethrough = !preview.strikethrough; break;
    default: return;
  }
  // All four flags are copied, so whatever style the canvas font had before is replaced by the
  // preview's, not merged with it.
  FontSpec& canvas = editor_.MainPic.Font;
  canvas.bold = preview.bold;
  canvas.italic = preview.italic;
  canvas.underline = preview.underline;
  canvas.strikethrough = preview.strikethrough;
  FontSpec& label = editor_.overlays.TextPic.font;
  label.bold = canvas.bold;
  label.italic = canvas.italic;
  label.underline = canvas.underline;
  label.strikethrough = canvas.strikethrough;
  PreviewText();
  notify();
}

void InsertTextForm::clearThreeD() {
  if (!Check2) return;
  Check2 = false;
  Frame5Enabled = false;
  Check1Enabled = true;
}

void InsertTextForm::Check1Click() {
  if (!Check1Enabled) return;
  Check1 = !Check1;
  clearThreeD();
  Check3 = false;
  PreviewText();
  notify();
}

// Check3 is left alone here, whereas Check3Click clears Check2, so both can be on when Check3 came
// first.
void InsertTextForm::Check2Click() {
  Check2 = !Check2;
  if (Check2) {
    Frame5Enabled = true;
    Check1 = false;
    Check1Enabled = false;
  } else {
    Frame5Enabled = false;
    Check1Enabled = true;
  }
  PreviewText();
  notify();
}

void InsertTextForm::Check3Click() {
  Check3 = !Check3;
  clearThreeD();
  Check1 = false;
  PreviewText();
  notify();
}

void InsertTextForm::Text1Change(const std::string& text) {
  // Text that is already there ends here, so a listener that writes the text back does not start
  // another round.
  if (text == Text1) return;
  Text1 = text;
  TextOverlay& label = editor_.overlays.TextPic;
  label.text = Text1;
  label.width = textPicWidth();
  label.colour = editor_.shared.LeftButtonColour;
  PreviewText();
  notify();
}

void InsertTextForm::Text2Change(const std::string& text) {
  if (text == Text2) return;
  Text2 = text;
  PreviewText();
  notify();
}

void InsertTextForm::setAngleText(const std::string& text) { Text2Change(text); }

void InsertTextForm::Slider1Change(int value) {
  Slider1 = std::clamp(value, MinDepth, MaxDepth);
  PreviewText();
  notify();
}

void InsertTextForm::PreviewText() {
  ExamplePic.Cls();
  DrawLettering(editor_, ExamplePic, 15, 15, "Example", effects(), *this);
}

void InsertTextForm::closeWindow() {
  TextOverlay& label = editor_.overlays.TextPic;
  label.text.clear();
  label.visible = false;
  // Set before the platform is called, so that a close that leads back to Command2Click ends
  // there.
  unloaded_ = true;
  editor_.platform.closeToolWindow(ToolWindow::InsertText);
}

void InsertTextForm::Command1Click() {
  if (unloaded_) return;
  // Taken before anything is drawn, so that undo returns to the picture without the text.
  TakeUndoSnapshot(editor_);
  TextOverlay& label = editor_.overlays.TextPic;
  label.text = Text1;
  double x0 = label.left + 1, y0 = label.top + 1;
  if (!DrawLettering(editor_, editor_.MainPic, x0, y0, Text1, effects(), *this)) {
    notify();
    return;  // the angle needs mending: the dialog stays open
  }
  editor_.MainPic.DrawWidth = editor_.tools.Slider1;
  closeWindow();
}

void InsertTextForm::Command2Click() {
  if (unloaded_) return;
  closeWindow();
}

}  // namespace ink
