// Inkpanel: a paint program for drawing and lettering comic strips.
#include <QApplication>
#include <QMainWindow>

#include "app/QtPlatform.h"
#include "core/Editor.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Inkpanel"));
  ink::QtPlatform platform;
  ink::Editor editor(platform);

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Inkpanel"));
  window.resize(792, 467);
  platform.setMainWindow(&window);
  window.show();
  return app.exec();
}
