#pragma once
// Form1, the main window: menus, the two toolboxes, the canvas in PicBack
// with its scroll bars, MoreTools and the status bar. It builds its controls
// from tables, forwards each event to one core handler and shows core state.
#include <QHash>
#include <QMainWindow>
#include <QScrollBar>
#include <QTimer>
#include <map>
#include <memory>
#include <string>

#include "app/Forwarder.h"
#include "app/StateReport.h"
#include "core/ShellState.h"

class QAction;
class QLabel;
class QMenu;

namespace ink {

class CanvasView;
class Editor;
class MoreTools;
class QtPlatform;
class StatusPanels;
class Toolboxes;

class Form1 : public QMainWindow {
  Q_OBJECT
 public:
  // Builds the window and runs its Load; show() it afterwards.
  Form1(Editor& editor, QtPlatform& platform);
  ~Form1() override;

  // Runs a core handler for a control event: trapped errors show the error
  // box; afterwards the window shows the new state.
  void forward(const std::function<void()>& handler);
  // Shows the core's state: menus, toolboxes, panels, scroll bars, canvas.
  void sync();
  // Runs a menu item's command by name ("Endprog" ends the program).
  void runMenuCommand(const std::string& name);

  QAction* menuAction(const std::string& name) const;
  CanvasView* canvas() const { return canvas_; }
  StatusPanels* statusPanels() const { return status_; }
  Toolboxes* toolboxes() const { return toolboxes_.get(); }
  MoreTools* moreTools() const { return moreTools_; }
  QWidget* picBack() const { return picBack_; }
  QScrollBar* picXScroll() const { return xScroll_; }
  QScrollBar* picYScroll() const { return yScroll_; }
  QLabel* menuLabel() const { return menuLabel_; }
  QLabel* menuButton() const { return menuButton_; }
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

  Editor& editor_;
  QtPlatform& platform_;
  std::map<std::string, QAction*> actions_;
  QWidget* surface_ = nullptr;
  std::unique_ptr<Toolboxes> toolboxes_;  // not a widget: its controls belong to the surface
  QLabel* menuButton_ = nullptr;
  QLabel* menuLabel_ = nullptr;
  QWidget* picBack_ = nullptr;
  CanvasView* canvas_ = nullptr;
  QScrollBar* xScroll_ = nullptr;
  QScrollBar* yScroll_ = nullptr;
  MoreTools* moreTools_ = nullptr;
  StatusPanels* status_ = nullptr;
  QTimer timer1_;       // the clock: once a second
  QTimer reportTimer_;  // the state report for the end-to-end tests, when asked for
  StateReport report_;
  bool ending_ = false;
  // What the window shows, to skip what did not change.
  unsigned shownMenuRevision_ = ~0u;
  std::string shownMenuLabel_, shownMenuButtonTip_;
  ScrollBarState shownXScroll_{.max = -1}, shownYScroll_{.max = -1};
};

}  // namespace ink
