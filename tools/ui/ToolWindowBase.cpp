// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/ui/ToolWindowBase.h"

#include <QCloseEvent>

namespace ink {

// Lets both the user and the core close the window, with unloading_ making closeEvent report only
// the user's close. Create it with new, since closing deletes it.
ToolWindowBase::ToolWindowBase(Forwarder forward, std::function<void()> onUserClose, QWidget* parent,
                               Qt::WindowFlags extra)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | extra),
      forward_(std::move(forward)),
      onUserClose_(std::move(onUserClose)) {
  setAttribute(Qt::WA_DeleteOnClose);
}

void ToolWindowBase::closeFromCore() {
  unloading_ = true;
  close();
}

void ToolWindowBase::closeEvent(QCloseEvent* event) {
  if (!unloading_ && onUserClose_) {
    // Set before forwarding, so another close event cannot run the handler twice.
    unloading_ = true;
    forward_(onUserClose_);
  }
  event->accept();
}

}  // namespace ink
