// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TIFF files read with the TIFF library itself, through handlers of the
// program's own: the library's complaints are never printed, and an error
// refuses the file. The size in the directory is checked before any pixel
// is decoded; the pixels then go straight into the picture, a strip, a row
// of tiles or a row at a time, as Qt's TIFF decoder gives them (the same
// library, the same conversions, the rows in the order the file stores
// them), so a picture costs its own size and one strip more.
#include <memory>

#include "document/PictureFile.h"

namespace ink {

class ReadOnlyFile;

// The rows of a TIFF file, all at once (readsInBands() is false). Nothing,
// with the reason in `refused`, when the file cannot be read; nothing with
// `refused` ok when the general decoder reads it instead (floating-point or
// 16-bit pixels with alpha, say).
std::unique_ptr<PictureRows> OpenTiffRows(std::shared_ptr<ReadOnlyFile> file, const PictureLimit& limit,
                                          LoadedPicture& refused);

}  // namespace ink
