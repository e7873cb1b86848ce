// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pictures the program's own readers leave alone: GIF, icons,
// floating-point TIFF and the other formats Qt's image decoders read.
//
// The window program and the tests link the decoder in directly
// (QtPictureDecoder.cpp). The batch tool defines these functions itself and
// loads the decoders from a module only when a file needs them, so a run on
// BMP, JPEG, PNG, TIFF and WebP files starts without Qt's graphics libraries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/PictureFile.h"

namespace ink {

// The open file fd of size bytes, already checked to be a non-empty regular
// file; the format is known by its content. The file is read through the
// system; a file cut short while it is read is refused.
LoadedPicture DecodeOtherFormat(int fd, std::uint64_t size, const PictureLimit& limit);

// The formats (lower-case names, which are also their files' extensions) a
// decoder is installed for, besides BMP and JPEG.
std::vector<std::string> OtherReadableFormats();

}  // namespace ink
