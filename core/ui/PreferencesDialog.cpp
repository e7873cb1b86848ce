// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/PreferencesDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <vector>

namespace ink {

// Builds a modal form from the current preferences, runs it and returns an edited copy, or nothing
// if it is not accepted. The check boxes come from the table PreferenceSwitches(), whose member
// pointer `field` serves twice: to read the starting state and to write the choice back. The
// widgets belong to the dialog, which lives on the stack, so their values are read before the
// function returns.
std::optional<Preferences> RunPreferencesDialog(QWidget* parent, const Preferences& current) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("PreferencesDialog"));
  dialog.setWindowTitle(QStringLiteral("Preferences"));
  auto* layout = new QVBoxLayout(&dialog);

  auto* depthRow = new QFormLayout;
  auto* depth = new QSpinBox(&dialog);
  depth->setObjectName(QStringLiteral("undoDepth"));
  // Set before the value, because a spin box clamps to its current range and starts with 0 to 99.
  depth->setRange(Preferences::MinUndoDepth, Preferences::MaxUndoDepth);
  depth->setValue(current.undoDepth);
  depthRow->addRow(QStringLiteral("Undo steps kept:"), depth);
  layout->addLayout(depthRow);

  std::vector<QCheckBox*> boxes;
  for (const PreferenceSwitch& s : PreferenceSwitches()) {
    auto* box = new QCheckBox(QString::fromUtf8(s.caption.data(), static_cast<int>(s.caption.size())), &dialog);
    box->setObjectName(QString::fromUtf8(s.key.data(), static_cast<int>(s.key.size())));
    box->setChecked(current.*s.field);
    auto* line = new QLabel(QString::fromUtf8(s.explanation.data(), static_cast<int>(s.explanation.size())), &dialog);
    line->setIndent(24);  // under the box's caption
    box->setToolTip(line->text());
    layout->addWidget(box, 0, Qt::AlignLeft);  // its own width, so a click at its middle hits it
    layout->addWidget(line);
    // Kept in table order, since the final loop pairs box i with switch i.
    boxes.push_back(box);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Starting from a copy keeps the value of a preference that has no widget here.
  Preferences chosen = current;
  chosen.undoDepth = depth->value();
  for (std::size_t i = 0; i < boxes.size(); ++i) chosen.*PreferenceSwitches()[i].field = boxes[i]->isChecked();
  return chosen;
}

}  // namespace ink
