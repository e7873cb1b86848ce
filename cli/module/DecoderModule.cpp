// SPDX-License-Identifier: GPL-3.0-or-later
// inkpanel-decoders.so: Qt's image decoders for the batch tool, which loads
// this module only when a picture is none the program's own readers take
// (BMP, JPEG, PNG, TIFF, WebP: see document/PictureDecoder.h). Built from
// the same sources as the tool, so the types passed across stay the same.
#include "document/PictureDecoder.h"

extern "C" __attribute__((visibility("default"))) void InkpanelDecodeOtherFormat(int fd, std::uint64_t size,
                                                                                 const ink::PictureLimit* limit,
                                                                                 ink::LoadedPicture* out) {
  *out = ink::DecodeOtherFormat(fd, size, *limit);
}
