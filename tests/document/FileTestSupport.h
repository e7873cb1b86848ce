#pragma once
// Real picture files in a private temporary folder, for the open and save tests.
#include <png.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "document/PictureFile.h"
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
  static std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  QTemporaryDir dir_;
};

// The picture as an interlaced PNG file, which Qt's writer does not make.
inline bool WriteInterlacedPng(const std::string& path, const Surface& picture) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.width(), picture.height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_filler(png, 0, PNG_FILLER_AFTER);  // stored pixels: red, green, blue, then a byte to skip
  std::vector<png_bytep> rows;
  for (int y = 0; y < picture.height(); ++y)
    rows.push_back(reinterpret_cast<png_bytep>(const_cast<StoredPixel*>(picture.row(y))));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

}  // namespace ink
