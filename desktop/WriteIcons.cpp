// Writes the program's icon, painted by the same code as its window icon, as
// the PNG files of a desktop icon theme: FOLDER/<n>x<n>/apps/inkpanel.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "app/Artwork.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");  // no display is needed to paint
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString sub = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    if (!QDir().mkpath(sub) || !ink::ProgramIconImage(size).save(sub + QStringLiteral("/inkpanel.png"))) {
      std::fprintf(stderr, "cannot write the icons into %s\n", qPrintable(sub));
      return 1;
    }
  }
  return 0;
}
