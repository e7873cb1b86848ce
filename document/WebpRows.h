// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WebP files read with the WebP library itself. The size the header
// declares is checked before any pixel is decoded, and the library decodes
// straight into the picture's memory, so a picture costs its own size and
// what the decoder holds (a lossless file's decoder holds a picture of its
// own). An animation gives its first frame, as Qt's decoder does;
// transparent parts are laid over white.
#include <memory>

#include "document/PictureFile.h"

namespace ink {

class ReadOnlyFile;

// The rows of a WebP file, all at once (readsInBands() is false); nothing,
// with the reason in `refused`, when the file cannot be read.
std::unique_ptr<PictureRows> OpenWebpRows(std::shared_ptr<ReadOnlyFile> file, const PictureLimit& limit,
                                          LoadedPicture& refused);

}  // namespace ink
