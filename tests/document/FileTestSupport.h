// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Real picture files in a private temporary folder, for the open and save tests.
#include <QImage>
#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "document/PictureFile.h"
#include "support/PictureBytes.h"
#include "surface/QtImage.h"
#include "surface/Surface.h"

namespace ink {

class PictureFolder {
 public:
  std::string path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

  // A picture whose every pixel differs from its neighbours, so a shift or flip shows.
  static Surface Pattern(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) s.setPixel(x, y, Rgb(x * 7 % 256, y * 11 % 256, (x + y) * 5 % 256));
    return s;
  }

  std::string writeBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
    return path(name);
  }
  std::string writeBmp(const std::string& name, const Surface& picture) const {
    SaveBitmap24(picture, path(name));
    return path(name);
  }
  // In any format Qt writes ("PNG", "JPG").
  std::string writeAs(const std::string& name, const Surface& picture, const char* format) const {
    ToQImage(picture).save(QString::fromStdString(path(name)), format, 100);
    return path(name);
  }
  // Removes the folder now, for a process that ends without its destructors.
  void remove() { dir_.remove(); }
  static std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  QTemporaryDir dir_;
};

// The picture as an interlaced PNG file, which Qt's writer does not make.
inline bool WriteInterlacedPng(const std::string& path, const Surface& picture) {
  const std::string bytes = InterlacedPngBytes(picture);
  std::ofstream(path, std::ios::binary) << bytes;
  return !bytes.empty();
}

}  // namespace ink
