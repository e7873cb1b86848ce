#pragma once
// Shows a changing thing at most once a frame: the first change after a
// quiet frame is shown at once, later ones within the frame together at its
// end. A stroke sends moves far more often than a screen shows frames, so
// the canvas and the pointer position are painted once a frame, not once a move.
#include <QObject>
#include <QTimer>
#include <functional>

namespace ink {

class PacedUpdate : public QObject {
 public:
  static constexpr int FrameMs = 16;  // a screen's frame
  PacedUpdate(std::function<void()> show, QObject* parent, int frameMs = FrameMs);
  // Shows now, or at the end of the current frame.
  void request();

 private:
  std::function<void()> show_;
  QTimer frame_;
  bool pending_ = false;
};

}  // namespace ink
