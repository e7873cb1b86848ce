// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/InsertTextModel.h"

#include <algorithm>
#include <cctype>

#include "core/Editor.h"
#include "document/Undo.h"
#include "surface/Numbers.h"
#include "text/ExtrusionAngle.h"

namespace ink {

// The count is for UTF-8 and serves textPicWidth: an emoji of four bytes counts once, since its
// second to fourth bytes are continuations.
int CharacterCount(const std::string& text) {
  int count = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the character before
  return count;
}

namespace {
// Case is ignored, so names that differ in nothing else compare equal, and stable_sort leaves them
// in the platform's order.
bool AlphabeticallyBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) < std::tolower(y);
  });
}
}  // namespace

InsertTextModel::InsertTextModel(Editor& editor) : preview(PreviewWidth, PreviewHeight, Background), editor_(editor) {
  preview.AutoSize = false;
  // The preview starts in the platform's default font until a font is chosen.
  preview.Font = FontSpec{"", 8};
  preview.setTextRenderer(editor.canvas.textRenderer());
}

LetteringStyle InsertTextModel::style(double angleDegrees) const {
  return LetteringStyle{.outlined = outlined,
                        .threeD = threeD,
                        .raised = raised,
                        .depth = depth,
                        .angle = angleDegrees,
                        .face = editor_.colours.left,
                        .edge = editor_.colours.right};
}

// Gives the angle to draw with, or nothing when the box holds something other than digits. Without
// a 3D effect, or with raised on, the box is not read, so bad text there brings no message. The
// box may be rewritten on the way: "1085" becomes "365" and then "5". Each rewrite goes through
// changeAngle, whose preview calls this method again, so the inner call may already have taken off
// the last turn.
std::optional<double> InsertTextModel::settledAngle() {
  if (!threeD || raised) return 0;
  if (!IsAngleText(angle)) {
    editor_.platform.messageBox(AngleNotANumberMessage, "Error", MessageButtons::Ok, MessageIcon::Error);
    return std::nullopt;
  }
  while (std::optional<std::string> lower = AngleLessTurns(angle)) changeAngle(*lower);
  double degrees = LeadingNumber(angle);
  // Text such as "000" is put back as "0". The nested call this starts goes no deeper, because
  // changeAngle returns when the text is already "0".
  if (degrees <= 0) changeAngle("0");
  return degrees;
}

int InsertTextModel::textPicWidth() const {
  return static_cast<int>(RoundHalfEven(CharacterCount(text) * preview.Font.size));
}

void InsertTextModel::notify() {
  remember();
  if (changed) changed();
}

void InsertTextModel::remember() {
  // Nothing is stored while open is running: its provisional choices would overwrite lastChoices,
  // which restoreLastChoices is reading by reference at that time. After closing nothing is stored
  // either.
  if (unloaded_ || opening_ || !editor_.preferences.rememberLettering) return;
  const FontSpec& style = preview.Font;
  editor_.text.lastChoices = LetteringChoices{
      fontList.text(), sizeList.text(), style.bold, style.italic, style.underline, style.strikethrough, outlined,
      threeD,          raised,          depth,      angle};
}

void InsertTextModel::restoreLastChoices() {
  const std::optional<LetteringChoices>& last = editor_.text.lastChoices;
  if (last) {
    auto indexOf = [](const ComboBox& box, const std::string& item) {
      auto it = std::find(box.items.begin(), box.items.end(), item);
      // With -1, for a font or size that is not in the list, the choose call does nothing and what
      // open picked stays.
      return it == box.items.end() ? -1 : static_cast<int>(it - box.items.begin());
    };
    chooseFont(indexOf(fontList, last->font));
    chooseSize(indexOf(sizeList, last->size));
    // The other styles are toggles, so they need a known start with all of them off.
    chooseStyle(StylePlain);
    if (last->bold) chooseStyle(StyleBold);
    if (last->italic) chooseStyle(StyleItalic);
    if (last->underline) chooseStyle(StyleUnderline);
    if (last->strikethrough) chooseStyle(StyleStrikethrough);
    if (last->threeD) toggleThreeD();
    // toggleOutlined clears raised, which is why raised is restored after it.
    if (last->outlined) toggleOutlined();
    if (last->raised) raised = true;  // beside a 3D effect as it was: a click would clear that
    depth = std::clamp(last->depth, MinDepth, MaxDepth);
    angle = last->angle;
  }
  // Never an empty font box: the first font of the list when none is chosen.
  if (fontList.listIndex < 0 && !fontList.items.empty()) chooseFont(0);
}

void InsertTextModel::open() {
  opening_ = true;
  editor_.overlays.textFrame.colour = editor_.colours.left;

  fontList.items = editor_.platform.fontNames();
  std::stable_sort(fontList.items.begin(), fontList.items.end(), AlphabeticallyBefore);
  fontList.listIndex = -1;

  sizeList.items.clear();
  for (int size = 8; size <= 72; size += 2) sizeList.items.push_back(std::to_string(size));
  // This is a provisional size, also written to the canvas font; a remembered one replaces it
  // further down.
  chooseSize(1);  // "10"

  // The last entry naming the canvas font stays selected; none when it is not installed.
  const std::string canvasFont = editor_.canvas.Font.name;
  for (int i = 0; i < int(fontList.items.size()); ++i)
    if (fontList.items[i] == canvasFont) chooseFont(i);
  if (editor_.preferences.rememberLettering) restoreLastChoices();
  // Cleared before the final notify, so that the choices the dialog opens with are remembered even
  // if the user changes nothing.
  opening_ = false;

  preview.Font.name = fontList.text();
  preview.Font.size = LeadingNumber(sizeList.text());
  notify();
}

void InsertTextModel::chooseFont(int index) {
  if (index < 0 || index >= int(fontList.items.size())) return;
  fontList.listIndex = index;
  preview.Font.name = fontList.text();
  editor_.canvas.Font.name = preview.Font.name;
  TextOverlay& label = editor_.overlays.textFrame;
  label.font.name = editor_.canvas.Font.name;
  label.width = textPicWidth();
  PreviewText();
  notify();
}

void InsertTextModel::chooseSize(int index) {
  if (index < 0 || index >= int(sizeList.items.size())) return;
  sizeList.listIndex = index;
  preview.Font.size = LeadingNumber(sizeList.text());
  editor_.canvas.Font.size = preview.Font.size;
  TextOverlay& label = editor_.overlays.textFrame;
  label.font.size = editor_.canvas.Font.size;
  label.height = static_cast<int>(RoundHalfEven(label.font.size + 30));
  // Computed after the preview's size is set, which textPicWidth reads: 7 characters at size 12
  // give 84.
  label.width = textPicWidth();
  PreviewText();
  notify();
}

void InsertTextModel::chooseStyle(int index) {
  FontSpec& style = preview.Font;
  switch (index) {
    case StylePlain: style.bold = style.italic = style.underline = style.strikethrough = false; break;
    case StyleBold: style.bold = !style.bold; break;
    case StyleItalic: style.italic = !style.italic; break;
    case StyleUnderline: style.underline = !style.underline; break;
    case StyleStrikethrough: style.strikethrough = !style.strikethrough; break;
    default: return;
  }
  FontSpec& canvas = editor_.canvas.Font;
  canvas.bold = style.bold;
  canvas.italic = style.italic;
  canvas.underline = style.underline;
  canvas.strikethrough = style.strikethrough;
  FontSpec& label = editor_.overlays.textFrame.font;
  label.bold = canvas.bold;
  label.italic = canvas.italic;
  label.underline = canvas.underline;
  label.strikethrough = canvas.strikethrough;
  PreviewText();
  notify();
}

// Switching 3D off has to close the depth control and free the outlined box with it, or outlined
// could not be chosen again.
void InsertTextModel::clearThreeD() {
  if (!threeD) return;
  threeD = false;
  depthEnabled = false;
  outlinedEnabled = true;
}

void InsertTextModel::toggleOutlined() {
  if (!outlinedEnabled) return;
  outlined = !outlined;
  clearThreeD();
  raised = false;
  PreviewText();
  notify();
}

// raised is not touched, so 3D can be switched on beside it; settledAngle then gives 0 whatever
// the box says.
void InsertTextModel::toggleThreeD() {
  threeD = !threeD;
  if (threeD) {
    depthEnabled = true;
    outlined = false;
    outlinedEnabled = false;
  } else {
    depthEnabled = false;
    outlinedEnabled = true;
  }
  PreviewText();
  notify();
}

void InsertTextModel::toggleRaised() {
  raised = !raised;
  clearThreeD();
  outlined = false;
  PreviewText();
  notify();
}

void InsertTextModel::changeText(const std::string& typed) {
  if (typed == text) return;
  text = typed;
  TextOverlay& label = editor_.overlays.textFrame;
  label.text = text;
  label.width = textPicWidth();
  label.colour = editor_.colours.left;
  PreviewText();
  notify();
}

void InsertTextModel::changeAngle(const std::string& typed) {
  // Ends the chain of previews and angle rewrites: writing the text already there does nothing.
  if (typed == angle) return;
  angle = typed;
  PreviewText();
  notify();
}

void InsertTextModel::changeDepth(int value) {
  depth = std::clamp(value, MinDepth, MaxDepth);
  PreviewText();
  notify();
}

void InsertTextModel::PreviewText() {
  // Cleared before the angle is settled, so with unusable text the preview stays empty. If
  // settling rewrites the angle, a nested preview has already drawn with the final angle, and this
  // one draws the same again.
  preview.Cls();
  if (std::optional<double> degrees = settledAngle()) DrawLettering(preview, 15, 15, "Example", style(*degrees));
}

void InsertTextModel::closeWindow() {
  TextOverlay& label = editor_.overlays.textFrame;
  label.text.clear();
  label.visible = false;
  // Set before the platform is called, so that a call back into cancel during closing returns at
  // once.
  unloaded_ = true;
  editor_.platform.closeToolWindow(ToolWindow::InsertText);
}

void InsertTextModel::done() {
  if (unloaded_) return;
  TakeUndoSnapshot(editor_);
  TextOverlay& label = editor_.overlays.textFrame;
  label.text = text;
  // Settled before the drawing, so that an unusable angle leaves the canvas as it was.
  std::optional<double> degrees = settledAngle();
  if (!degrees) {
    notify();
    return;  // the angle needs mending: the dialog stays open
  }
  // The text starts one pixel in from the frame's corner: a frame at (40, 25) puts it at (41, 26).
  DrawLettering(editor_.canvas, label.left + 1, label.top + 1, text, style(*degrees));
  editor_.canvas.DrawWidth = editor_.tools.lineWidth;
  closeWindow();
}

void InsertTextModel::cancel() {
  if (unloaded_) return;
  closeWindow();
}

}  // namespace ink
