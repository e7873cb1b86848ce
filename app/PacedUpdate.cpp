#include "app/PacedUpdate.h"

namespace ink {

PacedUpdate::PacedUpdate(std::function<void()> show, QObject* parent, int frameMs)
    : QObject(parent), show_(std::move(show)) {
  frame_.setSingleShot(true);
  frame_.setInterval(frameMs);
  frame_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&frame_, &QTimer::timeout, this, [this] {
    if (!pending_) return;
    pending_ = false;
    show_();
    frame_.start();
  });
}

void PacedUpdate::request() {
  if (frame_.isActive()) {
    pending_ = true;
    return;
  }
  show_();
  frame_.start();
}

}  // namespace ink
