#pragma once
// A canvas with a picture and an undo history full of it, which a refused
// file, a failed save or a mistyped answer must leave as they were.
#include <gtest/gtest.h>

#include "../document/FileTestSupport.h"
#include "core/Editor.h"
#include "core/Startup.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"

namespace ink {

class PictureAtStake : public ::testing::Test {
 protected:
  void SetUp() override {
    Form1Load(editor);
    editor.MainPic.setPicture(PictureFolder::Pattern(30, 20));
    for (Surface& slot : editor.document.UndoPicBox) slot = editor.MainPic.image();
  }
  // The canvas and every undo slot still hold the picture.
  bool pictureIntact() const {
    if (!SameSurface(PictureFolder::Pattern(30, 20), editor.MainPic.image())) return false;
    for (const Surface& slot : editor.document.UndoPicBox)
      if (!slot.samePixels(editor.MainPic.image())) return false;
    return true;
  }

  PictureFolder folder;
  FakePlatform platform;
  Editor editor{platform};
};

}  // namespace ink
