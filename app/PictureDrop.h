#pragma once
// Opening pictures handed to the program by the desktop: a file dropped onto
// the main window, and a path given as the program's one argument.
#include <QObject>

namespace ink {

class Editor;
class Form1;

// Makes the main window take dropped picture files and open them as Open does.
void AcceptPictureDrops(Form1& window, Editor& editor);

class PictureDrop : public QObject {
 public:
  PictureDrop(Form1& window, Editor& editor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Form1& window_;
  Editor& editor_;
};

}  // namespace ink
