// The real tool windows, on Qt's offscreen platform, opened through the main
// window's menus as the user opens them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include "app/Form1.h"
#include "app/QtPlatform.h"
#include "core/Editor.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

QList<QWidget*> ShownWindows(const QString& name) {
  QList<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) found.push_back(w);
  return found;
}

struct WindowsFixture : ::testing::Test {
  QApplication& app = TestApplication();
  QtPlatform platform;
  Editor editor{platform};
  Form1 form{editor, platform};

  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &form) w->close();
    QApplication::processEvents();
  }
};

TEST_F(WindowsFixture, HorizontalRulerShowsItsScaleAndClosingItClearsTheCheckMark) {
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

}  // namespace
}  // namespace ink
