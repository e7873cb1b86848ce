/*
 * Tries a path as a plain BMP first, then hands the opened file to the JPEG reader.
 */
#include "document/PictureRows.h"

#include "document/JpegRows.h"
#include "document/MappedFile.h"
#include "document/PictureFile.h"

namespace ink {

std::unique_ptr<PictureRows> OpenPictureRows(const std::string& path) {
  if (auto bmp = PlainBmpFile::Open(path)) return bmp;
  std::unique_ptr<MappedFile> file;
  // Any text returned here ends the attempt; the text is dropped, so the caller sees only null.
  if (!OpenPictureFile(path, file).empty()) return nullptr;
  return OpenJpegRows(std::move(file));
}

}  // namespace ink
