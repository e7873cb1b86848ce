// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/PictureEncoders.h"

#include <algorithm>
#include <cctype>

namespace ink {

SavedFormat SavedFormatOf(const std::string& path) {
  // Only the part after the last slash is searched, so a dot in a folder's name is not taken for
  // an extension: "a.png/photo" gives Bmp.
  const std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return SavedFormat::Bmp;
  std::string extension = name.substr(dot + 1);
  // Taken as unsigned char because std::tolower is undefined for negative values, which bytes of
  // non-ASCII names can be.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "jpg" || extension == "jpeg") return SavedFormat::Jpeg;
  if (extension == "png") return SavedFormat::Png;
  return SavedFormat::Bmp;
}

// Every format but Png gets the JPEG encoder, so Bmp has to be handled before this call, as
// SavePicture does.
std::unique_ptr<RowsEncoder> OpenRowsEncoder(SavedFormat format, const std::string& path, int width, int height) {
  return format == SavedFormat::Png ? OpenPngEncoder(path, width, height) : OpenJpegEncoder(path, width, height);
}

std::string SavePicture(const Surface& picture, const std::string& path, SaveSync sync) {
  const SavedFormat format = SavedFormatOf(path);
  if (format == SavedFormat::Bmp) return SaveBitmap24(picture, path, sync);
  if (picture.empty()) return "the picture is empty";
  std::unique_ptr<RowsEncoder> encoder = OpenRowsEncoder(format, path, picture.width(), picture.height());
  // The result of writeRows is not looked at here: finish runs in every case, and its text is what
  // the caller gets.
  if (encoder->error().empty()) encoder->writeRows(picture.data(), picture.width(), picture.height());
  return encoder->finish(sync);
}

}  // namespace ink
