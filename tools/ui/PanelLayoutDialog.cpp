// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ui/PanelLayoutDialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "tools/PanelLayout.h"

namespace ink {

// Builds a form of five spin boxes filled from the suggested layout, blocks in exec() until the
// user answers, then reads the boxes back into a new layout. The dialog lives on the stack and
// owns its widgets, so they go with it on either return.
std::optional<PanelLayout> RunPanelLayoutDialog(QWidget* parent, const PanelLayout& suggested) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("PanelLayoutDialog"));
  dialog.setWindowTitle(QStringLiteral("Panel Layout"));
  auto* form = new QFormLayout(&dialog);
  auto spin = [&](const char* name, const char* caption, int low, int high, int value) {
    auto* box = new QSpinBox(&dialog);
    box->setObjectName(QString::fromLatin1(name));
    // The range must come before the value: a new spin box stops at 99, so a gutter of 200 set
    // first would be cut to 99. A suggestion outside the range is clamped to its nearest end.
    box->setRange(low, high);
    box->setValue(value);
    form->addRow(QString::fromLatin1(caption), box);
    return box;
  };
  QSpinBox* rows = spin("rows", "Rows:", 1, MaxPanelRowsOrColumns, suggested.rows);
  QSpinBox* columns = spin("columns", "Columns:", 1, MaxPanelRowsOrColumns, suggested.columns);
  QSpinBox* gutter = spin("gutter", "Gutter (pixels):", 0, 1000, suggested.gutter);
  QSpinBox* margin = spin("margin", "Margin (pixels):", 0, 1000, suggested.margin);
  QSpinBox* border = spin("border", "Border width (pixels):", 1, 100, suggested.border);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  // Closing the dialog by its title bar or Escape counts as a rejection too.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Positional: the values must follow the order of PanelLayout's fields.
  return PanelLayout{rows->value(), columns->value(), gutter->value(), margin->value(), border->value()};
}

}  // namespace ink
