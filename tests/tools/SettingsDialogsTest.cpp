// SPDX-License-Identifier: GPL-3.0-or-later
// The Preferences and Panel Layout dialogs as real windows: what they show,
// and that they return what was chosen, or nothing on Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "core/ui/PreferencesDialog.h"
#include "support/QtTestApp.h"
#include "tools/ui/PanelLayoutDialog.h"

namespace ink {
namespace {

// Runs `act` on the modal dialog once it is shown.
void WhenShown(const char* name, std::function<void(QDialog&)> act) {
  // The dialog call blocks in its own event loop, so the action has to be queued before that call
  // and runs from inside the loop. The lambda holds its own copy of `act` because WhenShown has
  // returned by then; `name` is only a pointer, so pass a string literal.
  QTimer::singleShot(0, [name, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), QString::fromLatin1(name));
    act(*dialog);
  });
}

TEST(PreferencesDialog, ShowsEachSettingWithItsLineAndReturnsTheChoices) {
  TestApplication();
  Preferences current;
  current.joinBrushDabs = true;
  current.undoDepth = 12;
  WhenShown("PreferencesDialog", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Preferences");
    const auto boxes = d.findChildren<QCheckBox*>();
    // Together with the loop below this pins the set: each switch has its box, and there is no box
    // beyond the six.
    ASSERT_EQ(boxes.size(), 6);
    for (const PreferenceSwitch& s : PreferenceSwitches()) {
      // The switch's key doubles as the object name of its check box. The length is passed along
      // so that the conversion does not rely on a terminating zero.
      auto* box = d.findChild<QCheckBox*>(QString::fromUtf8(s.key.data(), int(s.key.size())));
      ASSERT_NE(box, nullptr) << s.key;
      EXPECT_EQ(box->text().toStdString(), s.caption);
      bool explained = false;
      // Any label with the right text will do; its place in the dialog is not checked.
      for (const QLabel* line : d.findChildren<QLabel*>()) explained |= line->text().toStdString() == s.explanation;
      EXPECT_TRUE(explained) << s.key;
    }
    EXPECT_TRUE(d.findChild<QCheckBox*>("JoinBrushDabs")->isChecked());
    EXPECT_FALSE(d.findChild<QCheckBox*>("UndoEachStamp")->isChecked());
    auto* depth = d.findChild<QSpinBox*>("undoDepth");
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->value(), 12);
    EXPECT_EQ(depth->minimum(), 5);
    EXPECT_EQ(depth->maximum(), 500);
    depth->setValue(300);
    // A click toggles: this one turns UndoEachStamp on, and the next turns JoinBrushDabs, which
    // was on in `current`, off.
    d.findChild<QCheckBox*>("UndoEachStamp")->click();
    d.findChild<QCheckBox*>("JoinBrushDabs")->click();
    d.findChild<QPushButton*>("ok")->click();
  });
  std::optional<Preferences> chosen = RunPreferencesDialog(nullptr, current);
  ASSERT_TRUE(chosen);
  // Starts from the defaults, so the toggled joinBrushDabs has to be back at its default, and
  // every setting not touched has to come through unchanged.
  Preferences want;
  want.undoDepth = 300;
  want.undoEachStamp = true;
  EXPECT_EQ(*chosen, want);

  WhenShown("PreferencesDialog", [](QDialog& d) {
    // A change is made before Cancel to show that it is dropped along with the dialog.
    d.findChild<QCheckBox*>("FiltersOnSelection")->click();
    d.findChild<QPushButton*>("cancel")->click();
  });
  EXPECT_FALSE(RunPreferencesDialog(nullptr, current));
}

TEST(PanelLayoutDialog, StartsFromTheLastLayoutAndReturnsTheNewOne) {
  TestApplication();
  WhenShown("PanelLayoutDialog", [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Panel Layout");
    EXPECT_EQ(d.findChild<QSpinBox*>("columns")->value(), 4);
    d.findChild<QSpinBox*>("rows")->setValue(2);
    d.findChild<QSpinBox*>("border")->setValue(0);  // below its range: 1
    d.findChild<QPushButton*>("ok")->click();
  });
  // Rows 1, columns 4 and border 3 are the first, second and last values. Rows become 2, the
  // border typed as 0 is held at 1, and the values between come back as they went in.
  std::optional<PanelLayout> chosen = RunPanelLayoutDialog(nullptr, PanelLayout{1, 4, 10, 12, 3});
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen, (PanelLayout{2, 4, 10, 12, 1}));
  WhenShown("PanelLayoutDialog", [](QDialog& d) { d.findChild<QPushButton*>("cancel")->click(); });
  EXPECT_FALSE(RunPanelLayoutDialog(nullptr, PanelLayout{}));
}

}  // namespace
}  // namespace ink
