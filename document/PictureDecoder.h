#pragma once
// The pictures the program's own reader leaves alone: JPEG, PNG, GIF and the
// BMP kinds other than plain 24-bit, read by Qt's image decoders.
//
// The window program and the tests link the decoder in directly
// (QtPictureDecoder.cpp). The batch tool defines this function itself and
// loads the decoders from a module only when a file needs them, so a run on
// BMP files starts without Qt's graphics libraries.
#include <cstddef>
#include <cstdint>

#include "document/PictureFile.h"

namespace ink {

// The file's bytes, already checked to be a non-empty file; the format is
// known by its content.
LoadedPicture DecodeOtherFormat(const std::uint8_t* data, std::size_t size);

}  // namespace ink
