// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AboutDialog.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Artwork.h"
#include "core/Version.h"

namespace ink {

namespace {

// Builds a small fixed-size About window: a white panel holding a column of centred labels and
// black rules, with an OK button below it. The two widget helpers give what they create a parent
// at once, so Qt's object tree owns it and nothing here is deleted by hand. The window deletes
// itself when closed.
QFrame* BlackRule(QWidget* parent) {
  auto* rule = new QFrame(parent);
  rule->setFixedHeight(2);
  rule->setAutoFillBackground(true);
  rule->setPalette(QPalette(Qt::black));
  return rule;
}

// `name` is read as Latin-1 and becomes the object name, by which findChild can look the label up.
// Wrapping lets a long sentence break inside the fixed width.
QLabel* Text(const QString& text, const QFont& font, QWidget* parent, const char* name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFont(font);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// The size is a real number because the titles use quarter points: setPointSize takes an int and
// would turn 14.25 into 14.
QFont Arial(double points, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("AboutDialog"));
  setWindowTitle(QStringLiteral("About Inkpanel"));
  // Closing destroys the object, so it must be created with new, and a plain pointer to it dangles
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(298, 352);  // 4470 x 5280 twips

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("AboutPanel"));
  panel->setAutoFillBackground(true);
  panel->setPalette(QPalette(Qt::white));
  panel->setFrameShape(QFrame::StyledPanel);

  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("AboutIcon"));
  icon->setPixmap(ProgramIcon().pixmap(48, 48));
  icon->setToolTip(QStringLiteral("Don't double click me please :)"));
  icon->setAlignment(Qt::AlignCenter);

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(10);
  layout->addWidget(icon);
  layout->addWidget(BlackRule(panel));
  layout->addWidget(Text(QStringLiteral("Inkpanel"), Arial(14.25, true), panel, "AboutTitle"));
  layout->addWidget(BlackRule(panel));
  layout->addWidget(Text(QStringLiteral("A paint program for comic strips, editorial work and graphics layout."),
                         Arial(8.25, true), panel, "AboutPurpose"));
  layout->addWidget(Text(QString::fromStdString(AboutVersionText()), font(), panel, "lblVersion"));
  // Takes up the spare height, which pushes the notice to the foot of the panel.
  layout->addStretch();
  layout->addWidget(Text(QStringLiteral("Provided as it is, without warranty of any kind. Keep copies of your "
                                        "pictures."),
                         font(), panel, "AboutNotice"));

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::close);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(panel, 1);
  outer->addWidget(ok, 0, Qt::AlignRight);

  // rect() already has the fixed size, so its centre is (148, 175); on a 1920 x 1080 screen at the
  // origin the window goes to (811, 364). Without a screen it is not moved.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

}  // namespace ink
