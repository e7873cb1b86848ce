// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's frames: what changed is shown at most once a frame, and
// everything that changed in that frame is shown together, so the window is
// painted and sent to the screen once. A change after a quiet frame is shown
// at once; a change within a frame waits for the first request after the
// frame has passed, which during a stroke is the next move, so the frames
// ride on the moves' own wake-ups; a timer shows the last one should no move
// follow. A stroke sends moves far more often than a screen shows frames.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

namespace ink {

class PacedUpdate : public QObject {
 public:
  static constexpr int FrameMs = 16;  // a screen's frame
  explicit PacedUpdate(QObject* parent, int frameMs = FrameMs);
  // Something every frame shows; they run in the order added. One may
  // request again from within, to be shown in a later frame.
  void onFrame(std::function<void()> show);
  // Shows now, or when the current frame has passed.
  void request();

 private:
  void showNow();
  std::vector<std::function<void()>> shows_;
  int frameMs_;
  QElapsedTimer shown_;  // since the last frame
  QTimer last_;          // shows a waiting change that no later request shows
  bool pending_ = false;
};

}  // namespace ink
