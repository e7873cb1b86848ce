// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's frames: what changed is shown together, and as soon as
// the display can take it. A change while no frame is in flight is shown at
// once; the window is then asked for its next frame (QWindow::requestUpdate:
// the compositor's frame callback under Wayland, the platform's own pacing
// elsewhere), and changes until that frame comes are shown together in it.
// The paint itself waits, inside Qt, for the display to have taken the frame
// before: a stroke shows each move as fast as the screen follows, and no
// faster.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <vector>

namespace ink {

class PacedUpdate : public QObject {
 public:
  // Paced by the window of parent (a widget) once it has one; without one,
  // every request shows at once.
  explicit PacedUpdate(QObject* parent);
  // Something every frame shows; they run in the order added. One may
  // request again from within, to be shown in the next frame.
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
  QPointer<QWindow> window_;
  bool inFlight_ = false;  // shown, and the window has not yet asked for the next frame
  bool pending_ = false;   // a change waits for that frame
  QTimer lost_;            // shows a waiting change should the frame never come (the window hidden meanwhile)
};

}  // namespace ink
