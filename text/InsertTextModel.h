// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The insert-text dialog without its widgets: the controls' values, one
// handler per control event, the preview picture and Done. The window builds
// its controls from this, forwards every event here and repaints after
// `changed` fires. A fresh object is one loading of the window.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "surface/PictureBox.h"
#include "text/Lettering.h"

namespace ink {

class Editor;

// The style buttons by index; on screen they stand in the order R, B, I, U, S.
enum StyleButton { StyleBold = 0, StyleItalic = 1, StyleUnderline = 2, StylePlain = 3, StyleStrikethrough = 4 };
inline constexpr int StyleButtonsOnScreen[5] = {StylePlain, StyleBold, StyleItalic, StyleUnderline, StyleStrikethrough};

struct ComboBox {
  std::vector<std::string> items;
  int listIndex = -1;  // -1: nothing selected, the box shows nothing
  std::string text() const { return listIndex >= 0 && listIndex < int(items.size()) ? items[listIndex] : ""; }
};

class InsertTextModel final {
 public:
  static constexpr int PreviewWidth = 300;
  static constexpr int PreviewHeight = 100;
  static constexpr ColourValue Background = Silver;  // the window's and the preview's grey
  static constexpr int MinDepth = 1, MaxDepth = 30;

  explicit InsertTextModel(Editor& editor);

  // --- events ---------------------------------------------------------------
  void open();                  // the opening steps
  void chooseFont(int index);   // a font chosen
  void chooseSize(int index);   // a size chosen
  void chooseStyle(int index);  // a style button (StyleButton)
  void toggleOutlined();        // "Outlined"
  void toggleThreeD();          // "3D effect"
  void toggleRaised();          // "Raised"
  void changeText(const std::string& text);
  void changeAngle(const std::string& text);
  void changeDepth(int value);
  void done();    // "Done"
  void cancel();  // "Cancel"

  // --- control values ---------------------------------------------------------
  ComboBox fontList;  // font names
  ComboBox sizeList;  // sizes "8" .. "72"
  bool outlined = false, threeD = false, raised = false;
  bool outlinedEnabled = true;
  bool depthEnabled = false;
  int depth = MinDepth;
  std::string text;
  std::string angle = "45";
  PictureBox preview;
  // True once Done or Cancel has closed the window.
  bool unloaded() const { return unloaded_; }

  // Fires after any handler (or a rewrite of the angle box) changed what the window shows.
  std::function<void()> changed;

  // The preview: "Example" lettered at (15, 15) with the current effects.
  void PreviewText();
  // The lettering as the controls and the editor's colours set it, at the given 3D angle.
  LetteringStyle style(double angleDegrees) const;

 private:
  // The 3D angle the lettering uses. Shows the error and gives nothing when
  // the box holds a non-digit; brings the box down to one turn and writes
  // "0" for an empty or zero angle. Each write redraws the preview, as typing
  // would. Always 0, with no check, when the 3D effect is not drawn.
  std::optional<double> settledAngle();
  void clearThreeD();  // "3D effect" cleared from another box's click
  void notify();
  void remember();            // keeps the choices for the next opening
  void restoreLastChoices();  // "Remember the lettering settings"
  int textPicWidth() const;
  void closeWindow();

  Editor& editor_;
  bool unloaded_ = false;
  bool opening_ = false;  // the opening steps run: nothing to remember yet
};

// The number of characters of UTF-8 text.
int CharacterCount(const std::string& text);

}  // namespace ink
