// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening pictures handed to the program by the desktop: a file dropped onto
// the main window, and a path given as the program's one argument.
#include <QObject>

namespace ink {

class Editor;
class MainWindow;

// Makes the main window take dropped picture files and open them as Open does.
void AcceptPictureDrops(MainWindow& window, Editor& editor);

class PictureDrop : public QObject {
 public:
  PictureDrop(MainWindow& window, Editor& editor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MainWindow& window_;
  Editor& editor_;
};

}  // namespace ink
