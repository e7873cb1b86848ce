// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// MainWindow, the main window: menus, the two toolboxes, the canvas in canvasViewport
// with its scroll bars, ToolOptionsPanel and the status bar. It builds its controls
// from tables, forwards each event to one core handler and shows core state.
#include <QElapsedTimer>
#include <QMainWindow>
#include <QScrollBar>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/Forwarder.h"
#include "app/PageSurround.h"
#include "app/StateReport.h"
#include "core/Command.h"
#include "core/ShellState.h"

class QAction;
class QLabel;
class QMenu;
class QSessionManager;

namespace ink {

class CanvasView;
class Editor;
class ToolOptionsPanel;
class PacedUpdate;
class QtPlatform;
class StatusPanels;
class Toolboxes;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Builds the window and runs its opening steps; show() it afterwards.
  MainWindow(Editor& editor, QtPlatform& platform);
  ~MainWindow() override;

  // Runs a core handler for a control event: trapped errors show the error
  // box; afterwards the window shows the new state.
  void forward(const std::function<void()>& handler);
  // forward, for the controls and tool windows that hand their events on.
  Forwarder forwarder() {
    return [this](const std::function<void()>& handler) { forward(handler); };
  }
  // Shows the core's state: menus, toolboxes, panels, scroll bars, canvas.
  void sync();
  // Runs a menu item's command (Exit ends the program).
  void runMenuCommand(Command command);

  QAction* menuAction(Command command) const;
  QAction* menuAction(Submenu submenu) const;
  QAction* recentFilesSeparator() const { return recentFilesSeparator_; }
  CanvasView* canvasView() const { return canvas_; }
  StatusPanels* statusPanels() const { return status_; }
  Toolboxes* toolboxes() const { return toolboxes_.get(); }
  ToolOptionsPanel* toolOptions() const { return toolOptions_; }
  QWidget* canvasViewport() const { return canvasViewport_; }
  QScrollBar* horizontalScroll() const { return horizontalScroll_; }
  QScrollBar* verticalScroll() const { return verticalScroll_; }
  QLabel* toolboxSwitchLabel() const { return toolboxSwitchLabel_; }
  QLabel* toolboxSwitch() const { return toolboxSwitch_; }
  // The start-up time for the state report.
  void setStartupClock(const StartupClock* clock) { report_.setStartupClock(clock); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildSurface();
  void syncScrollBar(QScrollBar* bar, const ScrollBarState& state);
  void endProgram();
  // Asks about unsaved changes; true when the program may end.
  bool mayEndProgram();
  void commitData(QSessionManager& manager);

  Editor& editor_;
  QtPlatform& platform_;
  std::map<Command, QAction*> commandActions_;
  std::map<Submenu, QAction*> submenuActions_;
  QAction* recentFilesSeparator_ = nullptr;
  QWidget* surface_ = nullptr;
  std::unique_ptr<Toolboxes> toolboxes_;  // not a widget: its controls belong to the surface
  QLabel* toolboxSwitch_ = nullptr;
  QLabel* toolboxSwitchLabel_ = nullptr;
  PageSurround* canvasViewport_ = nullptr;
  // The part of canvasViewport beside the shown scroll bars, holding the
  // canvas: no bar lies over the canvas, so a scroll moves the pixels
  // already shown and paints only the strip that comes into view.
  QWidget* canvasClip_ = nullptr;
  CanvasView* canvas_ = nullptr;
  QScrollBar* horizontalScroll_ = nullptr;
  QScrollBar* verticalScroll_ = nullptr;
  ToolOptionsPanel* toolOptions_ = nullptr;
  StatusPanels* status_ = nullptr;
  PacedUpdate* frames_ = nullptr;  // the canvas and the status bar show their changes in these
  QTimer tickTimer_;               // the clock: when its text can change
  QTimer reportTimer_;             // the state report for the end-to-end tests, when asked for
  QTimer recoveryTimer_;           // the recovery copy is written when it runs out
  unsigned long long recoveryRevision_ = 0;
  QElapsedTimer recoveryChanged_;  // since the picture last changed
  static constexpr int RecoveryDelayMs = 3000;
  StateReport report_;
  bool ending_ = false;
  std::optional<unsigned long long> endAgreedAtRevision_;  // the picture's revision when a log-out was agreed to
  // What the window shows, to skip what did not change.
  unsigned shownMenuRevision_ = ~0u;
  std::string shownToolboxSwitchLabel_, shownToolboxSwitchTip_;
  ScrollBarState shownHorizontalScroll_{.max = -1}, shownVerticalScroll_{.max = -1};
};

}  // namespace ink
