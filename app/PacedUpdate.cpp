// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PacedUpdate.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace ink {

namespace {
constexpr int LostFrameMs = 100;
}  // namespace

PacedUpdate::Pacing PacedUpdate::PlatformPacing() {
  // Compares only the start of the name, so that "wayland-egl" counts as well.
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ? Pacing::FrameCallbacks : Pacing::Paint;
}

PacedUpdate::PacedUpdate(QObject* parent, Pacing pacing) : QObject(parent), pacing_(pacing) {
  lost_.setSingleShot(true);
  QObject::connect(&lost_, &QTimer::timeout, this, [this] {
    // The frame is given up, so the next request shows at once instead of waiting for it too.
    inFlight_ = false;
    if (pending_) showNow();
  });
}

void PacedUpdate::onFrame(std::function<void()> show) { shows_.push_back(std::move(show)); }

QWindow* PacedUpdate::window() {
  auto* widget = qobject_cast<QWidget*>(parent());
  QWindow* handle = widget ? widget->windowHandle() : nullptr;
  // The widget may get its window late or get another one. The filter then moves along, and a
  // frame asked of the old window is no longer waited for.
  if (handle != window_) {
    if (window_) window_->removeEventFilter(this);
    window_ = handle;
    inFlight_ = false;
    if (handle) handle->installEventFilter(this);
  }
  return handle;
}

void PacedUpdate::showNow() {
  pending_ = false;
  if (pacing_ == Pacing::FrameCallbacks) {
    QWindow* handle = window();
    // A window that is not exposed may get no frame, so none is counted as in flight.
    inFlight_ = handle && handle->isExposed();
    if (inFlight_) handle->requestUpdate();
  }
  for (const auto& show : shows_) show();
}

void PacedUpdate::request() {
  if (inFlight_ && window() == window_ && window_ && window_->isExposed()) {
    // Only the first waiting change starts the timer: with changes at 0, 60 and 90 ms, all are
    // shown by about 100 ms, however many follow.
    if (!pending_ && !lost_.isActive()) lost_.start(LostFrameMs);
    pending_ = true;
    return;
  }
  showNow();
}

bool PacedUpdate::eventFilter(QObject* watched, QEvent* event) {
  // The window's frame request is ours alone: the widgets paint through
  // their own updates, so the window is not repainted as a whole for it.
  if (watched != window_ || event->type() != QEvent::UpdateRequest || !inFlight_)
    return QObject::eventFilter(watched, event);
  // Cleared before showNow, which sets it again when it asks for the next frame.
  inFlight_ = false;
  lost_.stop();
  if (pending_) showNow();
  return true;
}

}  // namespace ink
