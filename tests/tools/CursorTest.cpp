// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPixmap>
#include <cstdlib>

#include "tools/ui/CanvasCursors.h"

namespace ink {
namespace {

// Both tests call this first, because a QPixmap needs a QGuiApplication to exist. An existing
// instance is kept, so a second call does nothing. The arguments are static because Qt holds on to
// argc and argv for as long as the application object lives, and that object is not deleted here.
void NeedApplication() {
  static int argc = 1;
  static char name[] = "test_tools";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
}

std::string SourceFolder() {
  // Without the variable the folder is the working directory, so the result then depends on where
  // the test is started.
  const char* dir = std::getenv("INKPANEL_SOURCE_DIR");
  return dir ? dir : ".";
}

TEST(CanvasCursors, ToolPointersComeFromTheIconFiles) {
  NeedApplication();
  const std::pair<CanvasCursor, QPoint> pointers[] = {{CanvasCursor::Pencil, {1, 30}},
                                                      {CanvasCursor::Pipette, {1, 30}},
                                                      {CanvasCursor::Spray, {6, 6}},
                                                      {CanvasCursor::Flood, {3, 29}}};
  for (auto [cursor, hot] : pointers) {
    QCursor c = CanvasPointer(cursor, SourceFolder());
    EXPECT_EQ(c.shape(), Qt::BitmapCursor);
    EXPECT_EQ(c.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(c.hotSpot(), hot);
    // The hot spot is on an opaque pixel of the picture.
    EXPECT_EQ(c.pixmap().toImage().pixelColor(hot).alpha(), 255);
    // On a screen scaled twice: the picture drawn at 64 x 64, its hot spot on the same place.
    QCursor sharp = CanvasPointer(cursor, SourceFolder(), 2);
    // A pixmap's size counts device pixels, so ratio 2 gives 64 rather than 32, and the pencil's
    // hot spot (1, 30) becomes (2, 60).
    EXPECT_EQ(sharp.pixmap().size(), QSize(64, 64));
    EXPECT_EQ(sharp.pixmap().devicePixelRatio(), 2);
    EXPECT_EQ(sharp.hotSpot(), hot * 2);
    EXPECT_EQ(sharp.pixmap().toImage().pixelColor(hot * 2).alpha(), 255);
    // A ratio of 1.25 must still give the plain 32 x 32 picture, not one stretched to 40 x 40.
    EXPECT_EQ(CanvasPointer(cursor, SourceFolder(), 1.25).pixmap().size(), QSize(32, 32));
  }
  EXPECT_EQ(CanvasPointer(CanvasCursor::Arrow, SourceFolder()).shape(), Qt::ArrowCursor);
}

TEST(CanvasCursors, MissingIconGivesTheArrow) {
  NeedApplication();
  EXPECT_EQ(CanvasPointer(CanvasCursor::Pencil, "/nonexistent/inkpanel").shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace ink
