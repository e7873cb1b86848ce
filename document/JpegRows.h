#pragma once
// JPEG files read a band of rows at a time with the JPEG library itself:
// the rows come out as Qt's decoder gives them (the same library, with the
// same settings), without a picture-sized buffer.
#include <memory>

#include "document/PictureRows.h"

namespace ink {

class MappedFile;

// Nothing when the file is not a JPEG file of grey or colour pixels that the
// checks LoadPicture makes would pass (a CMYK file, say, goes through Qt).
std::unique_ptr<PictureRows> OpenJpegRows(std::unique_ptr<MappedFile> file);

}  // namespace ink
