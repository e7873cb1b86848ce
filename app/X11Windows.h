#pragma once
// What an X11 window manager must be told that Qt does not say. Elsewhere
// (Wayland, the offscreen platform) these do nothing.
#include <QPointer>
#include <QWidget>
#include <vector>

namespace ink {

// A window whose title is empty shows no title, where Qt would put the
// program's name in its place; it keeps to that whenever its title becomes
// empty again.
void ShowEmptyTitleAsNone(QWidget* window);

// While it lives, the windows shown over the main window are not transient
// for it: a window manager minimises a window's transients with it, and only
// the main window is minimised for a screen capture.
class ToolWindowsStayOnScreen {
 public:
  explicit ToolWindowsStayOnScreen(QWidget* mainWindow);
  ~ToolWindowsStayOnScreen();
  ToolWindowsStayOnScreen(const ToolWindowsStayOnScreen&) = delete;
  ToolWindowsStayOnScreen& operator=(const ToolWindowsStayOnScreen&) = delete;

 private:
  QPointer<QWidget> mainWindow_;
  std::vector<QPointer<QWidget>> released_;
};

}  // namespace ink
