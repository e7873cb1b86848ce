// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ViewWindows.h"

#include <QPointer>
#include <memory>

#include "app/AboutDialog.h"
#include "app/QtPlatform.h"
#include "app/RulerWindow.h"
#include "core/Editor.h"
#include "surface/QtTextRenderer.h"
#include "tools/ui/ZoomWindow.h"
#include "tools/ui/TraceWindow.h"

namespace ink {

namespace {

// One window of a kind at a time: shown (made first when needed) and brought
// forward, or unloaded; brought up to date after every event.
template <class Window>
void Register(QtPlatform& platform, ToolWindow id, std::function<Window*()> make,
              std::function<void(Window*)> placeNew = {}) {
  // The three callbacks below share this one slot, which lives as long as any of them. The
  // QPointer turns null by itself when the window is deleted, so the next opening makes a fresh
  // one instead of using a dead pointer.
  auto window = std::make_shared<QPointer<Window>>();
  platform.registerToolWindow(
      id,
      [window, make, placeNew](bool open) {
        if (!open) {
          if (*window) (*window)->closeFromCore();
          return;
        }
        // Noted before make() fills the slot, since afterwards a new window looks the same as an
        // old one. Only a new window is placed; one that still exists comes back where it was.
        bool made = !*window;
        if (made) *window = make();
        (*window)->show();
        if (made && placeNew) placeNew(*window);
        (*window)->raise();
      },
      [window] { return *window && (*window)->isVisible(); },
      [window] {
        // Runs for closed windows too, hence the test: a kind with no window at the moment has
        // nothing to update.
        if (*window) (*window)->sync();
      });
}

// About has no core state; closing it just deletes it.
class AboutHolder {
 public:
  explicit AboutHolder(QWidget* parent) : parent_(parent) {}
  void open() {
    // A second request while the dialog exists brings the same one forward. Should the parent be
    // gone, parent_ is null and the dialog is made without one.
    if (!window_) window_ = new AboutDialog(parent_);
    window_->show();
    window_->raise();
    window_->activateWindow();
  }
  void close() {
    if (window_) window_->close();
  }
  bool isOpen() const { return window_ && window_->isVisible(); }

 private:
  QPointer<QWidget> parent_;
  QPointer<AboutDialog> window_;
};

}  // namespace

// The callbacks keep a reference to the editor, so it must outlive their registration with the
// platform. The main window is held through a QPointer, which reads null once that window is
// deleted.
void RegisterViewWindows(QtPlatform& platform, Editor& editor, Forwarder forward, QWidget* mainWindow,
                         int statusBarHeight) {
  // Static because the editor keeps its address after this function returns.
  static QtTextRenderer rulerNumbers;
  editor.shell.rulers.numbers = &rulerNumbers;
  QPointer<QWidget> owner(mainWindow);
  Register<ZoomWindow>(
      platform, ToolWindow::Zoom, [&editor, forward, owner] { return new ZoomWindow(editor, forward, owner); },
      [statusBarHeight](ZoomWindow* form) { form->placeAtLowerLeft(statusBarHeight); });
  Register<TraceWindow>(platform, ToolWindow::Trace,
                        [&editor, forward, owner] { return new TraceWindow(editor, forward, owner); });
  Register<RulerWindow>(platform, ToolWindow::HorizontalRuler, [&editor, forward, owner] {
    return new RulerWindow(editor, forward, RulerWindow::Direction::Horizontal, owner);
  });
  Register<RulerWindow>(platform, ToolWindow::VerticalRuler, [&editor, forward, owner] {
    return new RulerWindow(editor, forward, RulerWindow::Direction::Vertical, owner);
  });

  // Both callbacks own the holder jointly, which keeps it alive after this function ends. No
  // update callback is passed, as About shows nothing from the core.
  auto about = std::make_shared<AboutHolder>(mainWindow);
  platform.registerToolWindow(
      ToolWindow::About, [about](bool open) { open ? about->open() : about->close(); },
      [about] { return about->isOpen(); });
}

}  // namespace ink
