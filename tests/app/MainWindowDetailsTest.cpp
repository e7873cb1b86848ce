// The main window's details a person reads: texts shown whole, captions as
// typed, buttons that show what is armed, numbers beside the slider.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <memory>

#include "app/Form1.h"
#include "app/MoreTools.h"
#include "app/QtPlatform.h"
#include "app/StatusPanels.h"
#include "core/Editor.h"
#include "support/QtTestApp.h"

namespace ink {
namespace {

class MainWindowDetails : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    form = std::make_unique<Form1>(editor, platform);
    form->show();
    QApplication::processEvents();
  }
  QToolButton* button(int index) const { return form->findChild<QToolButton*>(QStringLiteral("Command1(%1)").arg(index)); }

  QtPlatform platform;
  Editor editor{platform};
  std::unique_ptr<Form1> form;
};

TEST_F(MainWindowDetails, AnAmpersandInARecentFileIsShownNotTakenAsAnAccessKey) {
  editor.menu["mnuRecentFile(0)"].visible = true;
  editor.menu["mnuRecentFile(0)"].caption = "/home/ann/Tom & Jerry/strip.bmp";
  form->sync();
  QAction* entry = form->menuAction("mnuRecentFile(0)");
  EXPECT_TRUE(QKeySequence::mnemonic(entry->text()).isEmpty());
  EXPECT_EQ(entry->text().replace(QLatin1String("&&"), QLatin1String("&")), "/home/ann/Tom & Jerry/strip.bmp");
  EXPECT_EQ(editor.menu.get("mnuRecentFile(0)").caption, "/home/ann/Tom & Jerry/strip.bmp");  // opened as listed
}

TEST_F(MainWindowDetails, AnArmedStampsButtonStaysPressedUntilItIsDisarmed) {
  form->runMenuCommand("AdvancedToolbox");
  button(24)->click();
  EXPECT_EQ(editor.shared.StampActive, -1);
  for (int i = 23; i <= 31; ++i) EXPECT_EQ(button(i)->isChecked(), i == 24) << i;
  button(29)->click();  // another stamp takes its place
  for (int i = 23; i <= 31; ++i) EXPECT_EQ(button(i)->isChecked(), i == 29) << i;
  button(29)->click();  // a second click leaves it armed
  EXPECT_TRUE(button(29)->isChecked());
  form->runMenuCommand("BasicToolbox");
  button(4)->click();  // a tool disarms it
  EXPECT_EQ(editor.shared.StampActive, 0);
  for (int i = 23; i <= 31; ++i) EXPECT_FALSE(button(i)->isChecked()) << i;
}

TEST_F(MainWindowDetails, TheLineWidthShowsAsANumberWhileTheSliderMoves) {
  QSlider* slider = form->moreTools()->slider();
  QLabel* number = form->moreTools()->widthNumber();
  EXPECT_EQ(number->text(), "1");
  for (int width : {2, 7, 20}) {
    slider->setValue(width);  // as each step of a drag does
    EXPECT_EQ(number->text(), QString::number(width));
    EXPECT_EQ(slider->toolTip(), QStringLiteral("Line width: %1").arg(width));
  }
  EXPECT_TRUE(number->isVisible());
  EXPECT_LE(number->fontMetrics().horizontalAdvance("20"), number->contentsRect().width());
}

TEST_F(MainWindowDetails, EveryOptionCaptionShowsWhole) {
  const auto options = form->moreTools()->findChildren<QRadioButton*>();
  ASSERT_EQ(options.size(), 7 + 5 + 2);
  for (const QRadioButton* option : options) {
    EXPECT_LE(option->sizeHint().width(), option->width()) << option->text().toStdString();
    EXPECT_LE(option->geometry().right(), form->moreTools()->width()) << option->text().toStdString();
  }
}

}  // namespace
}  // namespace ink
