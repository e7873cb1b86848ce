// SPDX-License-Identifier: GPL-3.0-or-later
// "Remember the lettering settings": the insert-text window reopens with the
// font, size, style and effects it last had; the first time with the first
// font of the list rather than an empty box. Off, each opening starts afresh.
#include <gtest/gtest.h>

#include "text/InsertTextModel.h"
#include "text/TextFixture.h"

namespace ink {
namespace {

class RememberLettering : public TextFixture {
 protected:
  RememberLettering() { editor.canvas.Font = FontSpec{"Not Installed", 10}; }
};

TEST_F(RememberLettering, TheFirstOpeningShowsTheFirstFontOnlyWhenOn) {
  for (bool on : {false, true}) {
    editor.preferences.rememberLettering = on;
    InsertTextModel form(editor);
    form.open();
    EXPECT_EQ(form.fontList.text(), on ? "Bitstream Charter" : "") << on;
  }
}

TEST_F(RememberLettering, AReopenedWindowHasItsLastFontSizeStyleAndEffects) {
  editor.preferences.rememberLettering = true;
  {
    InsertTextModel form(editor);
    form.open();
    form.chooseFont(3);  // "DejaVu Serif"
    form.chooseSize(5);  // "18"
    form.chooseStyle(StyleBold);
    form.chooseStyle(StyleItalic);
    form.toggleThreeD();
    form.changeDepth(7);
    form.changeAngle("120");
    form.changeText("POW");
    form.cancel();
  }
  InsertTextModel again(editor);
  again.open();
  EXPECT_EQ(again.fontList.text(), "DejaVu Serif");
  EXPECT_EQ(again.sizeList.text(), "18");
  EXPECT_TRUE(again.preview.Font.bold);
  EXPECT_TRUE(again.preview.Font.italic);
  EXPECT_FALSE(again.preview.Font.underline);
  EXPECT_TRUE(again.threeD);
  EXPECT_TRUE(again.depthEnabled);
  EXPECT_FALSE(again.outlinedEnabled);
  EXPECT_EQ(again.depth, 7);
  EXPECT_EQ(again.angle, "120");
  EXPECT_EQ(again.text, "");  // the words are new each time
  EXPECT_EQ(editor.canvas.Font, (FontSpec{"DejaVu Serif", 18, true, true}));

  // Switched off, the next opening is today's: size 10, no effects, styles off.
  editor.preferences.rememberLettering = false;
  InsertTextModel fresh(editor);
  fresh.open();
  EXPECT_EQ(fresh.sizeList.text(), "10");
  EXPECT_FALSE(fresh.threeD);
  EXPECT_FALSE(fresh.preview.Font.bold);
  EXPECT_EQ(fresh.angle, "45");
  EXPECT_EQ(fresh.fontList.text(), "DejaVu Serif");  // the canvas font, as always
}

TEST_F(RememberLettering, OutlinedAndRaisedComeBackToo) {
  editor.preferences.rememberLettering = true;
  for (bool outlined : {true, false}) {
    {
      InsertTextModel form(editor);
      form.open();
      if (outlined)
        form.toggleOutlined();
      else
        form.toggleRaised();
      form.cancel();
    }
    InsertTextModel again(editor);
    again.open();
    EXPECT_EQ(again.outlined, outlined);
    EXPECT_EQ(again.raised, !outlined);
    again.cancel();
  }
}

}  // namespace
}  // namespace ink
