// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A canvas with a picture and an undo history full of it, which a refused
// file, a failed save or a mistyped answer must leave as they were.
#include <gtest/gtest.h>

#include "../document/FileTestSupport.h"
#include "core/Editor.h"
#include "document/UnsavedChanges.h"
#include "editor/Startup.h"
#include "support/FakePlatform.h"
#include "support/SurfaceCompare.h"

namespace ink {

class PictureAtStake : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenMainWindow(editor);
    editor.canvas.setPicture(PictureFolder::Pattern(30, 20));
    for (Surface& slot : editor.document.undoSnapshots) slot = editor.canvas.image();
    MarkPictureUnchanged(editor);  // as if just opened: what is refused asks nothing first
  }
  // The canvas and every undo slot still hold the picture.
  bool pictureIntact() const {
    if (!SameSurface(PictureFolder::Pattern(30, 20), editor.canvas.image())) return false;
    for (const Surface& slot : editor.document.undoSnapshots)
      if (!slot.samePixels(editor.canvas.image())) return false;
    return true;
  }

  PictureFolder folder;
  FakePlatform platform;
  Editor editor{platform};
};

}  // namespace ink
