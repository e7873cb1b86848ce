// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QElapsedTimer>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "app/CanvasView.h"
#include "app/MainWindow.h"
#include "app/ToolOptionsPanel.h"
#include "app/QtPlatform.h"
#include "app/StatusPanels.h"
#include "core/Editor.h"
#include "document/View.h"
#include "document/Canvas.h"
#include "document/Undo.h"
#include "surface/Reduce.h"
#include "ShownMainWindow.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

// The real main window: its view following the window's size, the wheel, the
// zoom and the keys.
class MainViewTest : public ShownMainWindow {
 protected:
  void newPicture(int width, int height) {
    form->forward([&] {
      editor.canvas.resize(width + 4, height + 4);
      ResetPicture(editor, ResetMode::KeepCanvas);
    });
  }
  void wheel(QWidget* over, QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(at, over->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &event);
  }
  void press(QPoint at) {
    QWidget* view = form->canvasView();
    QMouseEvent down(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &up);
  }
  QImage shown() { return form->canvasView()->grab().toImage(); }
};

TEST_F(MainViewTest, TheViewTakesTheRoomTheWindowGains) {
  newPicture(1650, 550);
  const int designMax = form->horizontalScroll()->maximum();
  const QRect designBack = form->canvasViewport()->geometry();
  const int toolOptionsGap = form->width() - form->toolOptions()->geometry().right();
  form->resize(form->width() + 400, form->height() + 300);
  QApplication::processEvents();

  EXPECT_EQ(form->canvasViewport()->geometry(), designBack.adjusted(0, 0, 400, 300));
  EXPECT_EQ(form->width() - form->toolOptions()->geometry().right(), toolOptionsGap);
  EXPECT_EQ(form->verticalScroll()->geometry().left(), form->canvasViewport()->width() - 17);
  // The view gained 400 pixels, and the vertical bar's room (and 25 twips) now that the height fits.
  EXPECT_FALSE(form->verticalScroll()->isVisible());
  EXPECT_EQ(form->horizontalScroll()->maximum(), designMax - 400 * 15 - 280);
  // The status bar keeps to the window's bottom edge.
  EXPECT_EQ(form->statusPanels()->geometry().bottom(), form->height() - 1);
  // Back at the design size, everything is where it was.
  form->resize(form->width() - 400, form->height() - 300);
  QApplication::processEvents();
  EXPECT_EQ(form->canvasViewport()->geometry(), designBack);
  EXPECT_EQ(form->horizontalScroll()->maximum(), designMax);
}

// Any zoom and back to 100 % leaves the window, the view and every scroll
// rule as they are at the design size: the zoom's panel takes its room from
// the file name's, never from the window.
TEST_F(MainViewTest, TheDesignSizeHoldsThroughAnyZoom) {
  struct Shown {
    QSize window;
    QRect viewport;
    int across, acrossVisible, down, downVisible;
    bool operator==(const Shown&) const = default;
  };
  auto now = [&] {
    QApplication::processEvents();
    return Shown{form->size(),
                 form->canvasViewport()->geometry(),
                 form->horizontalScroll()->maximum(),
                 form->horizontalScroll()->isVisible(),
                 form->verticalScroll()->maximum(),
                 form->verticalScroll()->isVisible()};
  };
  const Shown design = now();
  ASSERT_EQ(design.window.width(), 784);
  for (Command zoom : {Command::ZoomIn, Command::ZoomOut, Command::FitWholePicture}) {
    SCOPED_TRACE(CommandName(zoom));
    form->menuAction(zoom)->trigger();
    EXPECT_EQ(now().window, design.window) << "while zoomed";
    EXPECT_FALSE(form->statusPanels()->panel(7)->text().isEmpty());
    form->menuAction(Command::ActualSize)->trigger();
    EXPECT_EQ(now(), design);
  }
  // The design size's rules after a zoom: 640 x 400 scrolls 2505 twips across;
  // 492 x 300 needs no vertical bar and is 5 twips wider than the view it leaves.
  form->menuAction(Command::ZoomOut)->trigger();
  form->menuAction(Command::ActualSize)->trigger();
  newPicture(640, 400);
  EXPECT_EQ(now().across, 2505);
  newPicture(492, 300);
  const Shown narrow = now();
  EXPECT_TRUE(narrow.acrossVisible);
  EXPECT_FALSE(narrow.downVisible);
  EXPECT_EQ(narrow.across, 5);
}

// Beside the picture: white at the design size and 100 %, as designed; a grey
// surround with the page's edge drawn once the window grows or the zoom reduces.
TEST_F(MainViewTest, APageOnAGreySurroundOnceTheViewShowsMoreThanTheDesign) {
  newPicture(100, 60);  // a canvas of 104 x 64: the view shows room right of and below it
  QWidget* back = form->canvasViewport();
  const QRgb surround = QApplication::palette().color(QPalette::Mid).rgb();
  const QRgb edge = QApplication::palette().color(QPalette::Dark).rgb();
  auto at = [&](int x, int y) { return back->grab().toImage().pixel(x, y) | 0xff000000u; };
  EXPECT_EQ(at(200, 200), QColor(Qt::white).rgb());
  EXPECT_EQ(at(104, 30), QColor(Qt::white).rgb());

  form->resize(form->width() + 200, form->height() + 100);
  QApplication::processEvents();
  EXPECT_EQ(at(300, 300), surround);
  EXPECT_EQ(at(104, 30), edge);                     // the page's right edge
  EXPECT_EQ(at(30, 64), edge);                      // its bottom edge
  EXPECT_EQ(at(103, 30), QColor(Qt::white).rgb());  // the page itself
  // The scroll bars look as they did on the white.
  EXPECT_EQ(form->horizontalScroll()->palette().color(QPalette::Window), QColor(Qt::white));

  form->resize(form->width() - 200, form->height() - 100);
  QApplication::processEvents();
  EXPECT_EQ(at(200, 200), QColor(Qt::white).rgb());
  form->forward([&] { SetZoom(editor, ActualSizeStep - 2, 0, 0); });  // 33 %
  QApplication::processEvents();
  EXPECT_EQ(at(200, 200), surround);
  EXPECT_EQ(at(35, 10), edge);  // 104 pixels at a third are 35 view pixels wide
  form->forward([&] { SetZoom(editor, ActualSizeStep, 0, 0); });
  QApplication::processEvents();
  EXPECT_EQ(at(200, 200), QColor(Qt::white).rgb());
}

TEST_F(MainViewTest, TheWheelScrollsThroughTheBars) {
  newPicture(1650, 550);
  const int notch = QApplication::wheelScrollLines() * 20 * 15;  // twips
  wheel(form->canvasView(), QPoint(100, 100), QPoint(0, -120));
  EXPECT_EQ(form->verticalScroll()->value(), notch);
  EXPECT_EQ(form->canvasView()->y(), -notch / 15);
  wheel(form->canvasView(), QPoint(100, 100), QPoint(0, -120), Qt::ShiftModifier);
  EXPECT_EQ(form->horizontalScroll()->value(), notch);
  wheel(form->canvasView(), QPoint(100, 100), QPoint(-240, 0));  // a sideways wheel, two notches
  EXPECT_EQ(form->horizontalScroll()->value(), 3 * notch);
  wheel(form->canvasView(), QPoint(100, 100), QPoint(0, 1200));
  EXPECT_EQ(form->verticalScroll()->value(), 0);
}

TEST_F(MainViewTest, CtrlWheelZoomsAboutThePointer) {
  newPicture(640, 400);
  editor.canvas.image().setPixel(50, 40, Black);
  editor.canvas.markDirty({50, 40, 1, 1});
  wheel(form->canvasView(), QPoint(50, 40), QPoint(0, 120), Qt::ControlModifier);  // the pointer on pixel (50, 40)
  EXPECT_EQ(editor.shell.view.zoom(), (ZoomLevel{2, 1}));
  EXPECT_EQ(form->statusPanels()->panel(7)->text(), "200%");
  EXPECT_EQ(form->canvasView()->size(), QSize(644 * 2, 404 * 2));
  // The pixel stays under the pointer, now a block of 2 x 2 whose corner the pointer is on.
  const QPoint under = form->canvasView()->mapFrom(form->canvasViewport(), QPoint(50, 40));
  EXPECT_EQ(under, QPoint(100, 80));
  QImage picture = shown();
  for (QPoint p : {QPoint(100, 80), QPoint(101, 81)}) EXPECT_EQ(QColor(picture.pixel(p)), QColor(Qt::black)) << p.x();
  EXPECT_EQ(QColor(picture.pixel(102, 80)), QColor(Qt::white));
  // The wheel backwards steps out again.
  wheel(form->canvasView(), under, QPoint(0, -120), Qt::ControlModifier);
  EXPECT_EQ(editor.shell.view.zoom(), (ZoomLevel{1, 1}));
  EXPECT_EQ(form->statusPanels()->panel(7)->text(), "");
}

TEST_F(MainViewTest, APressAtFourHundredPercentPaintsThePixelUnderIt) {
  newPicture(640, 400);
  form->forward([&] { SetZoom(editor, 8, 0, 0); });
  ASSERT_EQ(editor.shell.view.zoom(), (ZoomLevel{4, 1}));
  form->forward([&] { editor.selectTool(Tool::Pencil); });
  press(QPoint(4 * 30 + 3, 4 * 20));  // inside the square of canvas pixel (30, 20)
  EXPECT_EQ(editor.canvas.image().pixel(30, 20), Black);
  EXPECT_EQ(editor.canvas.image().pixel(31, 20), White);
  QImage picture = shown();
  for (QPoint p : {QPoint(120, 80), QPoint(123, 83)}) EXPECT_EQ(QColor(picture.pixel(p)), QColor(Qt::black)) << p.x();
  for (QPoint p : {QPoint(119, 80), QPoint(124, 80), QPoint(120, 84)})
    EXPECT_EQ(QColor(picture.pixel(p)), QColor(Qt::white)) << p.x() << "," << p.y();
}

TEST_F(MainViewTest, AReducedViewShowsTheWholePictureSmoothly) {
  newPicture(1650, 550);
  form->forward([&] {
    editor.canvas.image().fillRect({0, 100, 1654, 2}, Black);  // two rows: one row of the view at 25 %, half grey
    editor.canvas.markAllDirty();
  });
  form->menuAction(Command::FitWholePicture)->trigger();
  EXPECT_EQ(form->statusPanels()->panel(7)->text(), "25%");
  EXPECT_EQ(form->canvasView()->size(), QSize(414, 139));
  EXPECT_FALSE(form->horizontalScroll()->isVisible());
  EXPECT_FALSE(form->verticalScroll()->isVisible());
  QImage picture = shown();
  EXPECT_EQ(QColor(picture.pixel(200, 25)), QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(QColor(picture.pixel(200, 24)), QColor(Qt::white));
  form->menuAction(Command::ActualSize)->trigger();
  EXPECT_EQ(form->statusPanels()->panel(7)->text(), "");
  EXPECT_EQ(form->canvasView()->size(), QSize(1654, 554));
}

// At every zoom each view pixel shows the picture pixel it stands for, or
// reduced its block's mean, in that pixel's own colours: a picture of noise,
// so a swapped channel, a shifted row or column or a stale band shows.
TEST_F(MainViewTest, EveryZoomShowsEachPixelInItsOwnColours) {
  newPicture(150, 100);
  form->forward([&] {
    Surface& canvas = editor.canvas.image();
    unsigned state = 7;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) {
        state = state * 1103515245u + 12345u;
        canvas.setPixel(x, y, (state >> 8) & 0xFFFFFF);
      }
    editor.canvas.markAllDirty();
  });
  const Surface& canvas = editor.canvas.image();
  for (ZoomLevel zoom :
       {ZoomLevel{1, 4}, ZoomLevel{1, 3}, ZoomLevel{1, 2}, ZoomLevel{1, 1}, ZoomLevel{2, 1}, ZoomLevel{3, 1}}) {
    SCOPED_TRACE(ZoomText(zoom));
    const auto level = std::find(ZoomLevels.begin(), ZoomLevels.end(), zoom);
    form->forward([&] { SetZoom(editor, static_cast<int>(level - ZoomLevels.begin()), 0, 0); });
    Surface means(ReducedLength(canvas.width(), zoom.reduce), ReducedLength(canvas.height(), zoom.reduce));
    AverageBlocks(canvas, zoom.reduce, canvas.bounds(), means);
    const QImage picture = shown();
    ASSERT_EQ(picture.size(), QSize(ShownLength(zoom, canvas.width()), ShownLength(zoom, canvas.height())));
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) {
        const ColourValue c = zoom.reduce > 1 ? means.pixel(x, y) : canvas.pixel(x / zoom.enlarge, y / zoom.enlarge);
        wrong += picture.pixel(x, y) != qRgb(RedOf(c), GreenOf(c), BlueOf(c));
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(MainViewTest, KeysChooseToolsAndRedo) {
  QApplication::setActiveWindow(form.get());
  form->activateWindow();
  QApplication::processEvents();
  struct Key {
    Qt::Key key;
    const char* tool;
  };
  for (Key k : {Key{Qt::Key_P, "Pencil"}, Key{Qt::Key_B, "Brush"}, Key{Qt::Key_F, "Fill Region"},
                Key{Qt::Key_K, "Steal Colour"}, Key{Qt::Key_L, "Draw Line"}, Key{Qt::Key_R, "Draw Rectangle"},
                Key{Qt::Key_E, "Draw Elipse"}, Key{Qt::Key_S, "Select Area"}, Key{Qt::Key_T, "Insert Text"}}) {
    QTest::keyClick(form.get(), k.key);
    EXPECT_EQ(form->statusPanels()->panel(8)->text(), k.tool);
  }
  // A letter does what the button does: the stamp is disarmed as by a click.
  editor.tools.stamp.armed = true;
  QTest::keyClick(form.get(), Qt::Key_P);
  EXPECT_FALSE(editor.tools.stamp.armed);

  // Redo: Ctrl+Y and Ctrl+Shift+Z, while Redo is enabled; the menu item names no key.
  form->forward([&] {
    TakeUndoSnapshot(editor);
    editor.canvas.image().setPixel(5, 5, Black);
  });
  form->menuAction(Command::Undo)->trigger();
  ASSERT_EQ(editor.canvas.image().pixel(5, 5), White);
  for (QKeyCombination redo : {QKeyCombination(Qt::ControlModifier, Qt::Key_Y),
                               QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)}) {
    ASSERT_TRUE(form->menuAction(Command::Redo)->isEnabled());
    QTest::keyClick(form.get(), redo.key(), redo.keyboardModifiers());
    EXPECT_EQ(editor.canvas.image().pixel(5, 5), Black) << redo.toCombined();
    EXPECT_FALSE(form->menuAction(Command::Redo)->isEnabled());
    form->menuAction(Command::Undo)->trigger();
    EXPECT_EQ(editor.canvas.image().pixel(5, 5), White);
  }
  EXPECT_TRUE(form->menuAction(Command::Redo)->shortcut().isEmpty());

  QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_EQ(form->statusPanels()->panel(7)->text(), "200%");
  QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(form.get(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_EQ(form->statusPanels()->panel(7)->text(), "50%");
  QTest::keyClick(form.get(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(form->statusPanels()->panel(7)->text(), "");
}

TEST_F(MainViewTest, ThePointerPositionIsShownTenTimesASecondAndSettlesOnTheLast) {
  QWidget* view = form->canvasView();
  QLabel* position = form->statusPanels()->panel(3);
  auto move = [&](QPoint at) {
    QMouseEvent event(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
  };
  QTest::qWait(150);  // a quiet moment: the next position shows at once
  move(QPoint(10, 12));
  EXPECT_EQ(position->text(), "10,12");

  QElapsedTimer burst;
  burst.start();
  for (int x = 11; x <= 60; ++x) move(QPoint(x, 12));
  if (burst.elapsed() < 80) {
    EXPECT_EQ(position->text(), "10,12") << "shown again within a tenth of a second";
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return position->text() == "60,12"; }, 1000)) << "the last position shows";
}

TEST(ClockFormat, HoursAndMinutesAsTheLocaleWritesThem) {
  const QTime time(13, 5, 7);
  EXPECT_EQ(QLocale::c().toString(time, ClockFormat(QLocale::c())), "13:05") << "the C locale's seconds are left out";
  for (const char* name : {"en_US", "en_GB", "de_DE", "fr_FR", "ja_JP", "fi_FI"}) {
    const QLocale locale(QString::fromLatin1(name));
    SCOPED_TRACE(name);
    EXPECT_EQ(ClockFormat(locale), locale.timeFormat(QLocale::ShortFormat)) << "a format without seconds is kept";
    EXPECT_FALSE(locale.toString(time, ClockFormat(locale)).contains(QStringLiteral("07")));
  }
}

TEST_F(MainViewTest, AnIdleWindowWakesOnlyWhenTheClockTextCanChange) {
  const int period = 60000;
  const qint64 before = QDateTime::currentMSecsSinceEpoch();
  const int wait = form->statusPanels()->msToNextClockChange();
  EXPECT_GT(wait, 0);
  EXPECT_LE(wait, period + 1);
  // The wake lands just after the next whole minute, not sooner.
  const qint64 past = (before + wait) % period;
  EXPECT_LE(std::min(past, period - past), 50) << "a wake in the middle of a minute changes nothing on screen";
}

}  // namespace
}  // namespace ink
