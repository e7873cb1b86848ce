#pragma once
#include <cstddef>
#include <cstdint>

namespace ink {

// False for a JPEG file whose end marker is missing: it was cut short, and a
// decoder would fill the rest with grey and call it a success.
bool JpegLooksComplete(const std::uint8_t* data, std::size_t size);

}  // namespace ink
