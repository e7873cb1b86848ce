// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PacedUpdate.h"

namespace ink {

PacedUpdate::PacedUpdate(QObject* parent, int frameMs) : QObject(parent), frameMs_(frameMs) {
  last_.setSingleShot(true);
  last_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&last_, &QTimer::timeout, this, [this] {
    if (pending_) showNow();
  });
}

void PacedUpdate::onFrame(std::function<void()> show) { shows_.push_back(std::move(show)); }

void PacedUpdate::showNow() {
  pending_ = false;
  shown_.start();  // first: a request from a show waits for the next frame
  for (const auto& show : shows_) show();
}

void PacedUpdate::request() {
  const qint64 since = shown_.isValid() ? shown_.elapsed() : frameMs_;
  if (since >= frameMs_) {
    last_.stop();
    showNow();
    return;
  }
  pending_ = true;
  // Half a frame more than the frame's rest: while moves keep coming, the next
  // one shows the change before this timer wakes the window.
  if (!last_.isActive()) last_.start(static_cast<int>(frameMs_ - since + frameMs_ / 2));
}

}  // namespace ink
