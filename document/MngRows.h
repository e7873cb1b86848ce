// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// MNG and JNG files read with the MNG library itself: the frame size the
// header declares is checked before anything is decoded, and the library
// draws the first frame straight into the picture's rows, so reading costs
// the picture and what the library holds of the images it draws, never a
// second picture. The library's messages are never printed; its errors
// refuse the file. An animation shows its first frame, as it always has.
#include <memory>

#include "document/PictureFile.h"

namespace ink {

class ReadOnlyFile;

// The first frame of an MNG or JNG file, read whole: the first readNext
// asks for every row (readsInBands() is false). Nothing, with the reason in
// `refused`, when the file cannot be read.
std::unique_ptr<PictureRows> OpenMngRows(std::shared_ptr<ReadOnlyFile> file, const PictureLimit& limit,
                                         LoadedPicture& refused);

}  // namespace ink
