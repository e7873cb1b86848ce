// SPDX-License-Identifier: GPL-3.0-or-later
// The real tool windows, on Qt's offscreen platform, opened through the main
// window's menus as the user opens them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>
#include <QThread>

#include "app/MainWindow.h"
#include "app/QtPlatform.h"
#include "app/Toolboxes.h"
#include "core/Editor.h"
#include "core/Version.h"
#include "document/Canvas.h"
#include "tools/CanvasMouse.h"
#include "tools/ui/ZoomWindow.h"
#include "tools/ui/TraceWindow.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

// Opens the real windows from a MainWindow's menu commands and toolbox buttons, then checks their
// state and the pixels they show. ShownWindows finds them by object name and passes over hidden
// ones, so a closed window no longer counts. Direct changes to the editor's picture or pointer go
// through form.forward, which brings the windows up to date, and only then are they grabbed. After
// a close the tests run processEvents before they look at the outcome.
QList<QWidget*> ShownWindows(const QString& name) {
  QList<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) found.push_back(w);
  return found;
}

struct WindowsFixture : ::testing::Test {
  // Members are built top to bottom and destroyed in reverse. Widgets need a QApplication before
  // them, the editor takes the platform, and the main window takes both.
  QApplication& app = TestApplication();
  QtPlatform platform;
  Editor editor{platform};
  MainWindow form{editor, platform};

  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &form) w->close();
    QApplication::processEvents();
  }
};

TEST_F(WindowsFixture, HorizontalRulerShowsItsScaleAndClosingItClearsTheCheckMark) {
  form.runMenuCommand(Command::HorizontalRuler);
  QList<QWidget*> rulers = ShownWindows("HorizontalRuler");
  ASSERT_EQ(rulers.size(), 1);
  QWidget* ruler = rulers[0];
  EXPECT_TRUE(ruler->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(ruler->windowFlags() & Qt::Tool);
  EXPECT_EQ(ruler->width(), editor.canvas.width() + 2);
  EXPECT_TRUE(form.menuAction(Command::HorizontalRuler)->isChecked());

  // The 2 cm tick is black in the window's own picture.
  QImage shot = ruler->grab().toImage();
  // The tick fits a scale of about 37.8 pixels to the centimetre: 2 cm is 75.6, drawn in column
  // 76.
  EXPECT_EQ(shot.pixelColor(76, 8), QColor(Qt::black));

  ruler->close();  // the close box
  QApplication::processEvents();
  EXPECT_FALSE(form.menuAction(Command::HorizontalRuler)->isChecked());
  EXPECT_FALSE(editor.shell.rulers.horizontal.loaded);
  EXPECT_TRUE(ShownWindows("HorizontalRuler").isEmpty());

  form.runMenuCommand(Command::HorizontalRuler);
  EXPECT_EQ(ShownWindows("HorizontalRuler").size(), 1);
  EXPECT_TRUE(form.menuAction(Command::HorizontalRuler)->isChecked());
}

TEST_F(WindowsFixture, MarkerFollowsThePointerOnTheTimer) {
  form.runMenuCommand(Command::VerticalRuler);
  QList<QWidget*> rulers = ShownWindows("VerticalRuler");
  ASSERT_EQ(rulers.size(), 1);
  editor.shell.rulers.pointerY = 3;  // centimetres
  form.forward([] {});               // any event brings the windows up to date; the timer's tick moves the marker
  // Waits for the timer without hanging if it never ticks: 20 sleeps of 10 ms give it at least 200
  // ms. processEvents returns early when nothing is pending, so the sleep is what lets the timer
  // fall due.
  for (int i = 0; i < 20 && editor.shell.rulers.vertical.marker.y1 != 3; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  ASSERT_EQ(editor.shell.rulers.vertical.marker.y1, 3);
  QApplication::processEvents();
  QImage shot = rulers[0]->grab().toImage();
  // 3 cm is pixel row 113: the marker crosses the ruler there.
  EXPECT_EQ(shot.pixelColor(30, 113), QColor(200, 0, 0));
  EXPECT_EQ(shot.pixelColor(30, 100), QColor(Qt::white));
}

TEST_F(WindowsFixture, AboutChosenTwiceShowsOneWindow) {
  form.runMenuCommand(Command::About);
  form.runMenuCommand(Command::About);
  QList<QWidget*> about = ShownWindows("AboutDialog");
  ASSERT_EQ(about.size(), 1);
  EXPECT_EQ(about[0]->windowTitle(), "About Inkpanel");
  auto* version = about[0]->findChild<QLabel*>("lblVersion");
  ASSERT_NE(version, nullptr);
  // Compared with AboutVersionText rather than a fixed string, so a new version number does not
  // break the test.
  EXPECT_EQ(version->text().toStdString(), AboutVersionText());
  auto* icon = about[0]->findChild<QLabel*>("AboutIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->toolTip(), "Don't double click me please :)");
  auto* ok = about[0]->findChild<QPushButton*>("okButton");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "&OK");
  ok->click();
  QApplication::processEvents();
  EXPECT_TRUE(ShownWindows("AboutDialog").isEmpty());
}

TEST_F(WindowsFixture, ZoomWindowFollowsItsSliderAndShowsTheStrokeUnderThePointerMagnified) {
  form.toolboxes()->button(ToolboxButton::ZoomWindow)->click();
  QList<QWidget*> shown = ShownWindows("ZoomWindow");
  ASSERT_EQ(shown.size(), 1);
  // The cast is unchecked. ShownWindows matched only the object name, so that name must belong to
  // a ZoomWindow.
  auto* zoom = static_cast<ZoomWindow*>(shown[0]);
  EXPECT_TRUE(zoom->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(zoom->windowFlags() & Qt::Tool);
  EXPECT_EQ(zoom->windowTitle(), "Zoom Window x1");
  EXPECT_EQ(zoom->slider()->minimum(), 1);
  EXPECT_EQ(zoom->slider()->maximum(), 15);
  EXPECT_EQ(zoom->view()->size(), QSize(200, 200));
  EXPECT_EQ(zoom->x(), 0) << "at the left edge of the screen";

  zoom->slider()->setValue(4);
  EXPECT_EQ(zoom->windowTitle(), "Zoom Window x4");

  // A black dot at (100, 60); the pointer rests just right of it.
  form.forward([this] {
    editor.canvas.image().fillRect({100, 60, 1, 1}, Black);
    // Button 0 makes this a plain hover. The pointer is 2 pixels right of the dot, and 2 * 4 = 8
    // puts the dot's left edge at 100 - 8 = 92 in the 200-pixel view.
    CanvasMove(editor, 0, 0, 102, 60);
  });
  QImage shot = zoom->view()->grab().toImage();
  // The dot shows as a 4 x 4 block at (92..95, 100..103), 8 pixels left of the
  // crosshair; row 100 is crossed by the inverting crosshair, so look below it.
  for (int y = 101; y <= 103; ++y)
    for (int x = 92; x <= 95; ++x) EXPECT_EQ(shot.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
  // Columns 88 and 96 belong to the magnified pixels on either side of 92 to 95, so they must
  // still be white.
  EXPECT_EQ(shot.pixelColor(88, 101), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(96, 101), QColor(Qt::white));

  zoom->close();  // the close box
  QApplication::processEvents();
  EXPECT_FALSE(editor.tools.zoom.open);
}

TEST_F(WindowsFixture, TraceWindowIsSizedToTheCanvasAndFinishedReplacesThePicture) {
  form.toolboxes()->button(ToolboxButton::Trace)->click();
  QList<QWidget*> shown = ShownWindows("TraceWindow");
  ASSERT_EQ(shown.size(), 1);
  auto* trace = static_cast<TraceWindow*>(shown[0]);
  EXPECT_EQ(trace->windowTitle(), "Trace");
  EXPECT_EQ(trace->sheet()->size(), QSize(editor.canvas.width(), editor.canvas.height()));
  EXPECT_EQ(trace->finishedButton()->text(), "Finished");

  // The toolbox button also selected the Trace tool, so these canvas events draw on the sheet.
  form.forward([this] {
    CanvasPress(editor, 1, 0, 10, 10);
    CanvasMove(editor, 1, 0, 60, 40);
  });
  EXPECT_EQ(trace->sheet()->grab().toImage().pixelColor(60, 40), QColor(Qt::black));
  EXPECT_EQ(editor.canvas.image().pixel(60, 40), White) << "the canvas is not drawn on";

  trace->finishedButton()->click();
  QApplication::processEvents();
  EXPECT_TRUE(ShownWindows("TraceWindow").isEmpty());
  EXPECT_EQ(editor.canvas.image().pixel(60, 40), Black);
}

// A sheet larger than the room left opens clear of the canvas view, scrolled
// to the part the main view shows, and follows the main view as it scrolls;
// a stroke there lands at its canvas coordinates.
TEST_F(WindowsFixture, ALargeSheetLeavesTheCanvasViewFreeAndFollowsItsScrolling) {
  // The window has to be shown, since the test compares global positions of the canvas viewport
  // and the trace window's frame.
  form.show();
  form.forward([this] {
    editor.canvas.setPicture(Surface(1504, 1204, White));
    // The scroll ranges are refitted to the new picture, because the test later scrolls to their
    // maximum and needs an offset above 0.
    FitScrollBarsToCanvas(editor);
  });
  form.toolboxes()->button(ToolboxButton::Trace)->click();
  QList<QWidget*> shown = ShownWindows("TraceWindow");
  ASSERT_EQ(shown.size(), 1);
  auto* trace = static_cast<TraceWindow*>(shown[0]);
  QApplication::processEvents();
  const QRect view(form.canvasViewport()->mapToGlobal(QPoint(0, 0)), form.canvasViewport()->size());
  EXPECT_FALSE(trace->frameGeometry().intersects(view));
  EXPECT_EQ(trace->sheet()->size(), QSize(1504, 1204));
  auto* area = trace->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  EXPECT_LT(area->viewport()->width(), 1504);

  form.horizontalScroll()->setValue(form.horizontalScroll()->maximum());
  form.verticalScroll()->setValue(form.verticalScroll()->maximum());
  // canvasLeft and canvasTop go negative as the view scrolls, and dividing by -15 gives the offset
  // in pixels: -3000 becomes 200.
  const QPoint offset(-editor.shell.canvasLeft / 15, -editor.shell.canvasTop / 15);
  ASSERT_GT(offset.x(), 0);
  // The sheet's viewport may differ in size from the main one, so its range can end sooner. An
  // offset of 1000 against a maximum of 900 is expected to stop at 900.
  EXPECT_EQ(area->horizontalScrollBar()->value(), std::min(offset.x(), area->horizontalScrollBar()->maximum()));
  EXPECT_EQ(area->verticalScrollBar()->value(), std::min(offset.y(), area->verticalScrollBar()->maximum()));

  form.forward([this] {
    CanvasPress(editor, 1, 0, 1400, 1100);
    CanvasMove(editor, 1, 0, 1450, 1150);
  });
  trace->finishedButton()->click();
  QApplication::processEvents();
  // The midpoint of a line from (1400, 1100) to (1450, 1150) is (1425, 1125), while (1400, 1150)
  // lies off it.
  EXPECT_EQ(editor.canvas.image().pixel(1425, 1125), Black);
  EXPECT_EQ(editor.canvas.image().pixel(1400, 1150), White);
}

}  // namespace
}  // namespace ink
