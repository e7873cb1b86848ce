// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PNG files read with the PNG library itself, through handlers of the
// program's own: the library's errors and warnings are never printed, and an
// error (a file cut short, damaged data) refuses the file. A file that is not
// interlaced is read a band of rows at a time, without a picture-sized
// buffer; transparent parts are laid over white.
#include <memory>

#include "document/PictureFile.h"

namespace ink {

class ReadOnlyFile;

// The rows of a PNG file; nothing, with the reason in `refused`, when the
// file cannot be read. An interlaced file's rows come all at once: its
// first readNext asks for every row (readsInBands() is false).
std::unique_ptr<PictureRows> OpenPngRows(std::shared_ptr<ReadOnlyFile> file, const PictureLimit& limit,
                                         LoadedPicture& refused);

}  // namespace ink
