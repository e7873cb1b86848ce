// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A modeless tool window that stays above every other window and tells the
// core when the user closes it with its close box. The core's own close
// (closeFromCore()) closes it without telling the core again. Closed windows are
// deleted: each opening starts from the window's design values.
#include <QWidget>
#include <functional>

#include "app/Forwarder.h"

namespace ink {

class ToolWindowBase : public QWidget {
  Q_OBJECT
 public:
  // onUserClose: the core's close handler, run through forward when the user closes the window.
  ToolWindowBase(Forwarder forward, std::function<void()> onUserClose, QWidget* parent, Qt::WindowFlags extra = {});
  void closeFromCore();

 protected:
  void closeEvent(QCloseEvent* event) override;
  Forwarder forward_;

 private:
  std::function<void()> onUserClose_;
  bool unloading_ = false;
};

}  // namespace ink
