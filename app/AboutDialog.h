// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// AboutDialog, the About window: the program's icon, name, purpose, version and
// notice on a white panel, and "&OK". Only one is ever shown.
#include <QDialog>

namespace ink {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace ink
