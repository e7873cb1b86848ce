// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/QtTestApp.h"

#include <QApplication>
#include <QTemporaryDir>

namespace ink {

QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "inkpanel-test";
  static char* argv[] = {name, nullptr};
  // Settings go to a folder of the tests' own, empty at the start: the
  // settings of someone who uses the program here (recent files, toolboxes
  // shown) must not change what the window tests see, nor be changed by them.
  static QTemporaryDir settings;
  static QApplication* app = [] {
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    auto* created = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return created;
  }();
  return *app;
}

}  // namespace ink
