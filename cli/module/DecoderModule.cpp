// inkpanel-decoders.so: Qt's image decoders for the batch tool, which loads
// this module only when a picture is not a plain 24-bit BMP (see
// document/PictureDecoder.h). Built from the same sources as the tool, so
// the types passed across stay the same.
#include "document/PictureDecoder.h"

extern "C" __attribute__((visibility("default"))) void InkpanelDecodeOtherFormat(const std::uint8_t* data,
                                                                                 std::size_t size,
                                                                                 ink::LoadedPicture* out) {
  *out = ink::DecodeOtherFormat(data, size);
}
