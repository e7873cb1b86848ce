// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption and icon of the real windows reads under a light and a dark
// desktop palette: each window is drawn (its own screenshot), and the contrast
// of each caption with the background around it is measured from the picture.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <cstdio>

#include "app/FixedBackground.h"
#include "app/MainWindow.h"
#include "app/QtPlatform.h"
#include "core/Editor.h"
#include "effects/ui/ColourReplacementWindow.h"
#include "support/QtTestApp.h"
#include "text/ui/InsertTextDialog.h"

namespace ink {
namespace {

// A dark desktop: the "darker" colour scheme of a common palette tool, role by role.
QPalette DarkPalette() {
  QPalette p;
  const struct {
    QPalette::ColorRole role;
    QRgb colour;
  } roles[] = {{QPalette::WindowText, 0xffffff}, {QPalette::Button, 0x424245},         {QPalette::Light, 0x979797},
               {QPalette::Midlight, 0x5e5c5b},   {QPalette::Dark, 0x302f2e},           {QPalette::Mid, 0x4a4947},
               {QPalette::Text, 0xffffff},       {QPalette::BrightText, 0xffffff},     {QPalette::ButtonText, 0xffffff},
               {QPalette::Base, 0x3d3d3d},       {QPalette::Window, 0x222020},         {QPalette::Shadow, 0xe7e4e0},
               {QPalette::Highlight, 0x12608a},  {QPalette::HighlightedText, 0xf9f9f9}};
  // QColor ignores the alpha of a QRgb and makes the colour opaque, so the table can leave it out.
  // Without a colour group, setColor fills the active, inactive and disabled groups alike.
  for (const auto& r : roles) p.setColor(r.role, QColor(r.colour));
  // This has to follow the loop above, which would otherwise overwrite the grey of the disabled
  // texts with white.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, QColor(0x808080));
  return p;
}

// The contrast of the strongest ink in a part of a picture against its most common colour.
double InkContrast(const QImage& shot, QRect part) {
  // A part wholly outside the picture becomes empty, nothing is counted and the result is 1, which
  // fails both limits used below rather than passing unnoticed.
  part &= shot.rect();
  QMap<QRgb, int> counts;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x) ++counts[shot.pixel(x, y)];
  QRgb background = 0;
  // Starting below zero lets the first colour in. Later ones need a strictly higher count, so a
  // tie goes to the lowest colour value, the map being sorted by key.
  int most = -1;
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it.value() > most) most = it.value(), background = it.key();
  // A colour has contrast 1 with itself. The maximum is wanted because smoothed edges of letters
  // blend into the background and would pull an average down.
  double best = 1;
  for (auto it = counts.begin(); it != counts.end(); ++it)
    best = std::max(best, ContrastRatio(QColor(background), QColor(it.key())));
  return best;
}

// Where a control's caption is drawn, in its window's picture.
QRect CaptionRect(QWidget* window, QWidget* control) {
  // Labels use their whole contents; the other kinds below ask the style where the text goes, so
  // that frames and indicators are not measured as ink.
  QRect r = control->contentsRect();
  if (auto* box = qobject_cast<QGroupBox*>(control)) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    option.textAlignment = box->alignment();
    option.lineWidth = 1;
    option.features = QStyleOptionFrame::None;
    r = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
  } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    // The contents rectangle leaves out the check box itself, whose outline could have a stronger
    // contrast than the caption.
    r = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
  } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
    QStyleOptionButton o;
    o.initFrom(option);
    o.text = option->text();
    r = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, option);
  }
  // The rectangle is still in the control's coordinates, while the picture is that of the whole
  // window.
  return QRect(control->mapTo(window, r.topLeft()), r.size());
}

QString CaptionOf(QWidget* control) {
  if (auto* box = qobject_cast<QGroupBox*>(control)) return box->title();
  // A label that shows a picture counts as having no caption.
  if (auto* label = qobject_cast<QLabel*>(control)) return label->pixmap().isNull() ? label->text() : QString();
  if (auto* check = qobject_cast<QCheckBox*>(control)) return check->text();
  if (auto* option = qobject_cast<QRadioButton*>(control)) return option->text();
  // Push and tool buttons end here even when they carry text; the empty result makes Measure look
  // for an icon instead.
  return {};
}

// For an icon, caption holds the button's object name, which serves only to identify it in a
// failure message.
struct Measured {
  QString window, caption;
  double contrast;
  bool enabled;
};

// Every caption of a window, and every icon of its buttons, measured from its picture.
void Measure(QWidget* window, std::vector<Measured>& captions, std::vector<Measured>& icons) {
  // RGB32 makes every pixel opaque, so InkContrast counts equal colours under a single key.
  const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  for (QWidget* control : window->findChildren<QWidget*>()) {
    // The search goes down through all descendants, which can include separate windows owned by
    // this one. Their controls are not in this picture and are measured with their own window.
    if (!control->isVisible() || control->window() != window) continue;
    // The ampersand marks the shortcut letter and is not drawn as such.
    const QString caption = CaptionOf(control).remove('&');
    if (!caption.trimmed().isEmpty()) {
      captions.push_back(
          {window->objectName(), caption, InkContrast(shot, CaptionRect(window, control)), control->isEnabled()});
    } else if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->icon().isNull()) {
      QRect face(button->mapTo(window, QPoint(0, 0)), button->size());
      QRect icon(QPoint(0, 0), button->iconSize());
      // The icon is taken to sit in the middle of its button. For a 24 x 24 button at (100, 50)
      // with a 16 x 16 icon, it starts at (104, 54), or (4, 4) within the face; the margin of two
      // below makes the measured part 20 x 20 from (2, 2).
      icon.moveCenter(face.center());
      QImage part = shot.copy(face);
      // The icon's strongest stroke against the button's own face around it.
      icons.push_back({window->objectName(), button->objectName(),
                       InkContrast(part, QRect(icon.topLeft() - face.topLeft(), icon.size()).adjusted(-2, -2, 2, 2)),
                       button->isEnabled()});
    }
  }
}

// Members are initialised in the order written: the application must exist before its palette is
// read, and the palette is saved before a test replaces it. TearDown puts it back even after a
// failed check, so later tests do not inherit the dark colours.
struct PaletteFixture : ::testing::TestWithParam<bool> {
  QApplication& app = TestApplication();
  QPalette before = QApplication::palette();
  void TearDown() override {
    // Windows still open are closed, and the events this causes handled, before the palette
    // changes back.
    for (QWidget* w : QApplication::topLevelWidgets()) w->close();
    QApplication::processEvents();
    QApplication::setPalette(before);
  }
};

TEST_P(PaletteFixture, EveryCaptionAndIconReadsOnItsBackground) {
  const bool dark = GetParam();
  // The palette is set before any window is built, so code that reads it during construction sees
  // the one under test.
  QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
  QtPlatform platform;
  Editor editor{platform};
  MainWindow form{editor, platform};
  RegisterInsertTextDialog(platform, editor, &form, form.forwarder());
  RegisterColourReplacementWindow(platform, editor, &form, form.forwarder());
  form.show();
  for (ToolWindow w : {ToolWindow::Zoom, ToolWindow::InsertText, ToolWindow::ColourReplacement,
                       ToolWindow::HorizontalRuler, ToolWindow::VerticalRuler, ToolWindow::Trace, ToolWindow::About})
    platform.showToolWindow(w);
  // Pending layout and show events must be handled before the windows are pictured.
  QApplication::processEvents();

  std::vector<Measured> captions, icons;
  int windows = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Top-level widgets that are hidden or have no object name are left out of the count and the
    // measurement.
    if (!window->isVisible() || window->objectName().isEmpty()) continue;
    ++windows;
    Measure(window, captions, icons);
  }
  // Eight is the main window plus the seven tool windows shown above. Together with the least
  // number of captions, this keeps the test from passing because nothing was measured.
  EXPECT_GE(windows, 8);
  EXPECT_GE(captions.size(), 30u);
  for (const Measured& m : captions) {
    // These ratios are printed for information only, disabled captions included; the check follows
    // separately.
    if (m.window == "InsertTextDialog")
      std::printf("%s palette, insert-text caption \"%s\": %.1f:1%s\n", dark ? "dark" : "light", qPrintable(m.caption),
                  m.contrast, m.enabled ? "" : " (disabled)");
    // A caption that cannot be chosen is exempt, as the accessibility guidelines have it.
    if (m.enabled) {
      EXPECT_GE(m.contrast, 4.5) << qPrintable(m.window) << ": \"" << qPrintable(m.caption) << "\"";
    }
  }
  for (const Measured& m : icons)
    if (m.enabled) {
      // Icons need less contrast than text, 3 to 1 instead of 4.5, and disabled ones are exempt
      // here too.
      EXPECT_GE(m.contrast, 3.0) << qPrintable(m.window) << ": icon of " << qPrintable(m.caption);
    }
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, PaletteFixture, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& palette) {
                           // The names take the place of plain indexes in the test's name, so a
                           // failure tells which palette it belongs to.
                           return palette.param ? "Dark" : "Light";
                         });

TEST(FixedBackgroundTest, TextOnAFixedBackgroundIsFixedWithIt) {
  // The dark palette writes in white, which reaches only about 1.8 to 1 on this grey, as measured
  // below; the text must therefore turn black.
  const QPalette onGrey = OnFixedBackground(DarkPalette(), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(onGrey.color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(onGrey.color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_EQ(onGrey.color(QPalette::Base), QColor(0x3d3d3d));  // a text box keeps the desktop's colours
  // The opposite case: on a nearly black background the default palette's text has to become
  // white.
  EXPECT_EQ(OnFixedBackground(QPalette(), QColor(0x20, 0x20, 0x20)).color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_NEAR(ContrastRatio(Qt::white, QColor(0xC0, 0xC0, 0xC0)), 1.8, 0.05);
  // 21 is the largest ratio there is: (1 + 0.05) / (0 + 0.05).
  EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21, 1e-9);
}

}  // namespace
}  // namespace ink
