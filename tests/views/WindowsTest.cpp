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

#include "app/Form1.h"
#include "app/QtPlatform.h"
#include "app/Toolboxes.h"
#include "core/Editor.h"
#include "document/Canvas.h"
#include "tools/CanvasMouse.h"
#include "tools/ui/Form2.h"
#include "tools/ui/Form7.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

// Visibility is part of the search because a closed window can still be among the top-level
// widgets, merely hidden. The object name stands for the kind of window, so the size of the list
// tells how many of that kind are open.
QList<QWidget*> ShownWindows(const QString& name) {
  QList<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) found.push_back(w);
  return found;
}

// The order of the members matters: widgets need a QApplication before them, and the form is built
// from the editor and the platform. Destruction runs the other way, the form first.
struct WindowsFixture : ::testing::Test {
  QApplication& app = TestApplication();
  QtPlatform platform;
  Editor editor{platform};
  Form1 form{editor, platform};

  // Tool windows are closed while the editor and the form still exist, and the events this queues
  // are run at once. A window left open could be found by the next test's ShownWindows. The form
  // is left to its destructor.
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &form) w->close();
    QApplication::processEvents();
  }
};

TEST_F(WindowsFixture, HorizontalRulerShowsItsScaleAndClosingItClearsTheCheckMark) {
  // "Rilers" is the command of the horizontal ruler, Form5; "Rulers" in the next test opens the
  // vertical one, Form6.
  form.runMenuCommand("Rilers");
  QList<QWidget*> rulers = ShownWindows("Form5");
  ASSERT_EQ(rulers.size(), 1);
  QWidget* ruler = rulers[0];
  EXPECT_TRUE(ruler->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(ruler->windowFlags() & Qt::Tool);
  EXPECT_EQ(ruler->width(), editor.MainPic.width() + 2);
  EXPECT_TRUE(form.menuAction("Rilers")->isChecked());

  // The 2 cm tick is black in the window's own picture.
  QImage shot = ruler->grab().toImage();
  // 96 / 2.54 = 37.8 pixels to the centimetre put 2 cm at 75.6, so the tick stands in column 76.
  EXPECT_EQ(shot.pixelColor(76, 8), QColor(Qt::black));

  ruler->close();  // the close box
  QApplication::processEvents();
  EXPECT_FALSE(form.menuAction("Rilers")->isChecked());
  EXPECT_FALSE(editor.shell.rulers.horizontal.loaded);
  EXPECT_TRUE(ShownWindows("Form5").isEmpty());

  form.runMenuCommand("Rilers");
  EXPECT_EQ(ShownWindows("Form5").size(), 1);
  EXPECT_TRUE(form.menuAction("Rilers")->isChecked());
}

TEST_F(WindowsFixture, MarkerFollowsThePointerOnTheTimer) {
  form.runMenuCommand("Rulers");
  QList<QWidget*> rulers = ShownWindows("Form6");
  ASSERT_EQ(rulers.size(), 1);
  editor.shared.LastMouseY = 3;  // centimetres
  form.forward([] {});  // any event brings the windows up to date; the timer's tick moves the marker
  // The wait is bounded: at most 20 rounds with a sleep of 10 ms each, left as soon as the marker
  // reads 3. Events are processed in each round because a Qt timer's tick arrives through the
  // event loop.
  for (int i = 0; i < 20 && editor.shell.rulers.vertical.Line2.y1 != 3; ++i) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  ASSERT_EQ(editor.shell.rulers.vertical.Line2.y1, 3);
  QApplication::processEvents();
  QImage shot = rulers[0]->grab().toImage();
  // 3 cm is pixel row 113: the marker crosses the ruler there.
  EXPECT_EQ(shot.pixelColor(30, 113), QColor(200, 0, 0));
  EXPECT_EQ(shot.pixelColor(30, 100), QColor(Qt::white));
}

TEST_F(WindowsFixture, AboutChosenTwiceShowsOneWindow) {
  form.runMenuCommand("Abt");
  form.runMenuCommand("Abt");
  QList<QWidget*> about = ShownWindows("Form8");
  ASSERT_EQ(about.size(), 1);
  EXPECT_EQ(about[0]->windowTitle(), "About Inkpanel");
  auto* version = about[0]->findChild<QLabel*>("lblVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->text(), "Version 1.0");
  auto* icon = about[0]->findChild<QLabel*>("AboutIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->toolTip(), "Don't double click me please :)");
  auto* ok = about[0]->findChild<QPushButton*>("cmdOK");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "&OK");
  ok->click();
  QApplication::processEvents();
  EXPECT_TRUE(ShownWindows("Form8").isEmpty());
}

TEST_F(WindowsFixture, ZoomWindowFollowsItsSliderAndShowsTheStrokeUnderThePointerMagnified) {
  form.toolboxes()->button(14)->click();
  QList<QWidget*> shown = ShownWindows("Form2");
  ASSERT_EQ(shown.size(), 1);
  auto* zoom = static_cast<Form2*>(shown[0]);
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
    // At x4 the block is 50 x 50 with its corner at (102 - 25, 60 - 25) = (77, 35), so the dot
    // shows from ((100 - 77) * 4, (60 - 35) * 4) = (92, 100).
    editor.MainPic.image().fillRect({100, 60, 1, 1}, Black);
    MainPicMouseMove(editor, 0, 0, 102, 60);
  });
  QImage shot = zoom->view()->grab().toImage();
  // The dot shows as a 4 x 4 block at (92..95, 100..103), 8 pixels left of the
  // crosshair; row 100 is crossed by the inverting crosshair, so look below it.
  for (int y = 101; y <= 103; ++y)
    for (int x = 92; x <= 95; ++x) EXPECT_EQ(shot.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
  // View columns 88 to 91 show canvas column 99, and 96 to 99 show column 101. These are the dot's
  // white neighbours, so the black block is exactly four wide.
  EXPECT_EQ(shot.pixelColor(88, 101), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(96, 101), QColor(Qt::white));

  zoom->close();  // the close box
  QApplication::processEvents();
  EXPECT_EQ(editor.shared.ZoomWindowOpen, 0);
}

TEST_F(WindowsFixture, TraceWindowIsSizedToTheCanvasAndFinishedReplacesThePicture) {
  form.toolboxes()->button(22)->click();
  QList<QWidget*> shown = ShownWindows("Form7");
  ASSERT_EQ(shown.size(), 1);
  auto* trace = static_cast<Form7*>(shown[0]);
  EXPECT_EQ(trace->windowTitle(), "Trace");
  EXPECT_EQ(trace->sheet()->size(), QSize(editor.MainPic.width(), editor.MainPic.height()));
  EXPECT_EQ(trace->finishedButton()->text(), "Finished");

  // There is no release: the move alone must already put the line on the sheet, and Finished is
  // then clicked in the middle of the stroke.
  form.forward([this] {
    MainPicMouseDown(editor, 1, 0, 10, 10);
    MainPicMouseMove(editor, 1, 0, 60, 40);
  });
  EXPECT_EQ(trace->sheet()->grab().toImage().pixelColor(60, 40), QColor(Qt::black));
  EXPECT_EQ(editor.MainPic.image().pixel(60, 40), White) << "the canvas is not drawn on";

  trace->finishedButton()->click();
  QApplication::processEvents();
  EXPECT_TRUE(ShownWindows("Form7").isEmpty());
  EXPECT_EQ(editor.MainPic.image().pixel(60, 40), Black);
}

// A sheet larger than the room left opens clear of the canvas view, scrolled
// to the part the main view shows, and follows the main view as it scrolls;
// a stroke there lands at its canvas coordinates.
TEST_F(WindowsFixture, ALargeSheetLeavesTheCanvasViewFreeAndFollowsItsScrolling) {
  // The main window has to be on the screen here, because the trace window is placed by where that
  // window and its view lie.
  form.show();
  form.forward([this] {
    editor.MainPic.setPicture(Surface(1504, 1204, White));
    FitScrollBarsToCanvas(editor);
  });
  form.toolboxes()->button(22)->click();
  QList<QWidget*> shown = ShownWindows("Form7");
  ASSERT_EQ(shown.size(), 1);
  auto* trace = static_cast<Form7*>(shown[0]);
  QApplication::processEvents();
  // The frame geometry of a top-level window is in screen coordinates, so the view's corner is
  // mapped to the screen before the two are compared.
  const QRect view(form.picBack()->mapToGlobal(QPoint(0, 0)), form.picBack()->size());
  EXPECT_FALSE(trace->frameGeometry().intersects(view));
  EXPECT_EQ(trace->sheet()->size(), QSize(1504, 1204));
  auto* area = trace->findChild<QScrollArea*>();
  ASSERT_NE(area, nullptr);
  // Makes sure that the sheet does not fit; otherwise the scroll checks below could pass with
  // nothing to scroll.
  EXPECT_LT(area->viewport()->width(), 1504);

  form.picXScroll()->setValue(form.picXScroll()->maximum());
  form.picYScroll()->setValue(form.picYScroll()->maximum());
  // canvasLeft and canvasTop count 15 to the pixel and go negative as the canvas scrolls, so -3000
  // is an offset of 200 pixels.
  const QPoint offset(-editor.shell.canvasLeft / 15, -editor.shell.canvasTop / 15);
  ASSERT_GT(offset.x(), 0);
  // The trace window's bars can end sooner than the main view's, since their range depends on
  // their own viewport, so the offset is cut to their maximum.
  EXPECT_EQ(area->horizontalScrollBar()->value(), std::min(offset.x(), area->horizontalScrollBar()->maximum()));
  EXPECT_EQ(area->verticalScrollBar()->value(), std::min(offset.y(), area->verticalScrollBar()->maximum()));

  form.forward([this] {
    MainPicMouseDown(editor, 1, 0, 1400, 1100);
    MainPicMouseMove(editor, 1, 0, 1450, 1150);
  });
  trace->finishedButton()->click();
  QApplication::processEvents();
  // The stroke runs 50 right and 50 down, so its midpoint (1425, 1125) is exactly on the line and
  // (1400, 1150) is well off it.
  EXPECT_EQ(editor.MainPic.image().pixel(1425, 1125), Black);
  EXPECT_EQ(editor.MainPic.image().pixel(1400, 1150), White);
}

}  // namespace
}  // namespace ink
