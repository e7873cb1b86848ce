// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Insert Text" tool window: font, size, style and effect choices, a live
// preview and Done/Cancel. It only builds controls and forwards their events
// to InsertTextModel, then shows the model's values.
#include <QWidget>
#include <array>

#include "app/Forwarder.h"
#include "text/InsertTextModel.h"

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

class InsertTextDialog final : public QWidget {
  Q_OBJECT
 public:
  // forward runs each event's handler for the main window (trapping errors and
  // showing the canvas afterwards); without one the handlers run directly.
  InsertTextDialog(Editor& editor, QWidget* mainWindow, Forwarder forward = {});
  InsertTextModel& model() { return model_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void connectControls();
  void run(const std::function<void()>& handler);
  void showModel();         // every control from the model's values
  void placeAtRightEdge();  // right edge of the screen, above the main window's status bar

  InsertTextModel model_;
  QWidget* mainWindow_;
  Forwarder forward_;
  bool placed_ = false;
  QComboBox* fontList_ = nullptr;
  QComboBox* sizeList_ = nullptr;
  QCheckBox* outlined_ = nullptr;
  QCheckBox* threeD_ = nullptr;
  QCheckBox* raised_ = nullptr;
  QGroupBox* depthGroup_ = nullptr;
  QSlider* depth_ = nullptr;
  QLineEdit* text_ = nullptr;
  QLineEdit* angle_ = nullptr;
  QWidget* preview_ = nullptr;
  std::array<QToolButton*, 5> styleButtons_{};  // by StyleButton index
  QPushButton* doneButton_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
};

// Lets the platform open the window (or bring the open one forward) and close it.
void RegisterInsertTextDialog(QtPlatform& platform, Editor& editor, QWidget* mainWindow, const Forwarder& forward = {});

}  // namespace ink
