// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's frames: what changed is shown together, and as soon as
// the display can take it.
//
// Where the display tells a window when it may draw its next frame (the
// compositor's frame callbacks under Wayland, through QWindow::requestUpdate),
// a change while no frame is in flight is shown at once, the window is then
// asked for its next frame, and the changes until that frame comes are shown
// together in it.
//
// Elsewhere (X11) no frame callback exists and Qt would only stand in a timer
// for one, which shows a change late and wakes the program once more per
// change: every change is shown at once. Qt still joins the changes made
// before the window's next paint, and that paint waits, inside Qt's backing
// store, for the display to have taken the frame before: a stroke shows each
// move as fast as the screen follows, and no faster.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

namespace ink {

class PacedUpdate : public QObject {
 public:
  enum class Pacing {
    FrameCallbacks,  // wait for the window's next frame while one is in flight
    Paint,           // show at once; the paint itself waits for the display
  };
  // How the platform Qt runs on paces a window's frames.
  static Pacing PlatformPacing();

  // Paced by the window of parent (a widget) once it has one; without one,
  // every request shows at once.
  explicit PacedUpdate(QObject* parent, Pacing pacing = PlatformPacing());
  // Something every frame shows; they run in the order added. None may
  // request again from within.
  void onFrame(std::function<void()> show);
  // Shows now, or in the next frame while one is in flight.
  void request();
  bool frameInFlight() const { return inFlight_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showNow();
  QWindow* window();
  std::vector<std::function<void()>> shows_;
  Pacing pacing_;
  QPointer<QWindow> window_;
  bool inFlight_ = false;  // shown, and the window has not yet asked for the next frame
  bool pending_ = false;   // a change waits for that frame
  QTimer lost_;            // shows a waiting change should the frame never come (the window hidden meanwhile)
};

}  // namespace ink
