#pragma once
// The "Insert Text" tool window: font, size, style and effect choices, a live
// preview and Done/Cancel. It only builds controls and forwards their events
// to InsertTextForm, then shows the model's values.
#include <QWidget>
#include <array>

#include "app/Forwarder.h"
#include "text/InsertTextForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace ink {

class Editor;
class QtPlatform;

class Form3 final : public QWidget {
  Q_OBJECT
 public:
  // forward runs each event's handler for the main window (trapping errors and
  // showing the canvas afterwards); without one the handlers run directly.
  Form3(Editor& editor, QWidget* mainWindow, Forwarder forward = {});
  InsertTextForm& model() { return model_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void connectControls();
  void run(const std::function<void()>& handler);
  void showModel();         // every control from the model's values
  void placeAtRightEdge();  // right edge of the screen, above the main window's status bar

  InsertTextForm model_;
  QWidget* mainWindow_;
  Forwarder forward_;
  bool placed_ = false;
  QComboBox* Combo1_ = nullptr;
  QComboBox* Combo2_ = nullptr;
  QCheckBox* Check1_ = nullptr;
  QCheckBox* Check2_ = nullptr;
  QCheckBox* Check3_ = nullptr;
  QGroupBox* Frame5_ = nullptr;
  QSlider* Slider1_ = nullptr;
  QLineEdit* Text1_ = nullptr;
  QLineEdit* Text2_ = nullptr;
  QWidget* ExamplePic_ = nullptr;
  std::array<QToolButton*, 5> Command3_{};  // by StyleButton index
  QPushButton* Command1_ = nullptr;
  QPushButton* Command2_ = nullptr;
};

// Lets the platform open the window (or bring the open one forward) and close it.
void RegisterForm3(QtPlatform& platform, Editor& editor, QWidget* mainWindow, Forwarder forward = {});

}  // namespace ink
