#pragma once
// Shows a changing thing at most once a frame. A change after a quiet frame
// is shown at once; a change within a frame waits for the first request after
// the frame has passed, which during a stroke is the next move, so the frames
// ride on the moves' own wake-ups; a timer shows the last one should no move
// follow. A stroke sends moves far more often than a screen shows frames, so
// the canvas is painted once a frame, not once a move.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace ink {

class PacedUpdate : public QObject {
 public:
  static constexpr int FrameMs = 16;  // a screen's frame
  PacedUpdate(std::function<void()> show, QObject* parent, int frameMs = FrameMs);
  // Shows now, or when the current frame has passed.
  void request();

 private:
  void showNow();
  std::function<void()> show_;
  int frameMs_;
  QElapsedTimer shown_;  // since the last showing
  QTimer last_;          // shows a waiting change that no later request shows
  bool pending_ = false;
};

}  // namespace ink
