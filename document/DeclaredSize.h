// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sizes a GIF, icon, MNG or JNG file declares, read before any decoder
// runs: the decoders build the whole declared picture (a GIF's logical
// screen, an icon's embedded PNG, an MNG's frame) however little the file
// holds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "document/PictureFile.h"

namespace ink {

// The bytes at the start of an MNG or JNG file that hold its frame size.
inline constexpr std::size_t MngHeaderBytes = 24;

// The frame size an MNG file's header chunk (MHDR) or a JNG file's (JHDR)
// declares, from its first MngHeaderBytes bytes; false when they are not
// the signature followed by that chunk, as the first chunk must be.
bool MngDeclaredSize(const std::uint8_t* head, std::size_t size, std::int64_t& width, std::int64_t& height);

// The refusal for the file's declared size, or nullopt when Qt's decoder may
// run. format is the decoder's name for it ("gif", "ico"); other formats are
// left to the size the decoder reports.
std::optional<LoadedPicture> RefuseDeclaredSizeOf(const std::string& format, int fd, std::uint64_t size,
                                                  const PictureLimit& limit);

}  // namespace ink
