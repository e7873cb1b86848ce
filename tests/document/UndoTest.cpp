#include <gtest/gtest.h>

#include "core/Editor.h"
#include "document/Undo.h"
#include "support/FakePlatform.h"

namespace ink {
namespace {

TEST(UndoSnapshot, SharesPixelsUntilTheCanvasChanges) {
  FakePlatform platform;
  Editor editor(platform);
  FillUndoBoxes(editor);
  TakeUndoSnapshot(editor);
  EXPECT_TRUE(editor.document.UndoPicBox[0].sharesPixelsWith(editor.MainPic.image()));
  editor.MainPic.image().setPixel(3, 3, Black);
  EXPECT_FALSE(editor.document.UndoPicBox[0].sharesPixelsWith(editor.MainPic.image()));
  EXPECT_EQ(editor.document.UndoPicBox[0].pixel(3, 3), White);
}

}  // namespace
}  // namespace ink
