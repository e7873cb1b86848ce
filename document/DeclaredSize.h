// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sizes a GIF, icon or MNG file declares, read before any decoder runs:
// Qt's decoders build the whole declared picture (a GIF's logical screen,
// an icon's embedded PNG, an MNG's frame) however little the file holds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "document/PictureFile.h"

namespace ink {

// The refusal for the file's declared size, or nullopt when the decoder may
// run. format is the decoder's name for it ("gif", "ico", "mng"); other
// formats are left to the size the decoder reports.
std::optional<LoadedPicture> RefuseDeclaredSizeOf(const std::string& format, int fd, std::uint64_t size,
                                                  const PictureLimit& limit);

}  // namespace ink
