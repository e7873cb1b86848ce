#pragma once
// Form8, the About window: the program's icon, name, purpose, version and
// notice on a white panel, and "&OK". Only one is ever shown.
#include <QDialog>

namespace ink {

class Form8 : public QDialog {
  Q_OBJECT
 public:
  explicit Form8(QWidget* parent = nullptr);
};

}  // namespace ink
