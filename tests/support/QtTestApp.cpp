#include "support/QtTestApp.h"

#include <QApplication>

namespace ink {

QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "inkpanel-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* created = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return created;
  }();
  return *app;
}

}  // namespace ink
