// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's icon, painted by the same code as its window icon, as
// the files of a desktop icon theme: FOLDER/<n>x<n>/apps/NAME.png for each
// size and FOLDER/scalable/apps/NAME.svg.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSvgGenerator>
#include <cstdio>

#include "app/Artwork.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s FOLDER NAME\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");  // no display is needed to paint
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const QString name = QString::fromLocal8Bit(argv[2]);
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString sub = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    if (!QDir().mkpath(sub) || !ink::ProgramIconImage(size).save(sub + "/" + name + ".png")) {
      std::fprintf(stderr, "cannot write the icons into %s\n", qPrintable(sub));
      return 1;
    }
  }
  const QString scalable = folder + QStringLiteral("/scalable/apps");
  if (!QDir().mkpath(scalable)) {
    std::fprintf(stderr, "cannot make %s\n", qPrintable(scalable));
    return 1;
  }
  const int size = 256;  // the nominal size; the drawing is vector paths
  QSvgGenerator svg;
  svg.setFileName(scalable + "/" + name + ".svg");
  svg.setSize(QSize(size, size));
  svg.setViewBox(QRect(0, 0, size, size));
  svg.setTitle(QStringLiteral("Inkpanel"));
  ink::PaintProgramIcon(svg, size);
  return 0;
}
