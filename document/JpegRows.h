// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG files read a band of rows at a time with the JPEG library itself:
// the rows come out as Qt's decoder gives them (the same library, with the
// same settings), without a picture-sized buffer. The file is read through
// the system as the library asks for it. Data the library finds damaged (a
// premature end, a bad code, a lost restart marker), which it would report
// only as a warning and fill with grey, refuses the file.
#include <memory>

#include "document/PictureFile.h"

namespace ink {

class ReadOnlyFile;

// The rows of a JPEG file. Nothing, with the reason in `refused`, when the
// file cannot be read; nothing with `refused` ok when the general decoder
// reads it instead (a colour model other than grey, RGB, YCbCr, CMYK and
// YCCK). CMYK pixels are made red, green and blue as Qt's decoder makes them.
std::unique_ptr<PictureRows> OpenJpegRows(std::shared_ptr<ReadOnlyFile> file, const PictureLimit& limit,
                                          LoadedPicture& refused);

}  // namespace ink
