#pragma once
// A strict check of a BMP file's headers and pixel data, run before the
// decoder sees it: the decoder fills in whatever a damaged file lacks, and a
// person should be told the file is damaged instead.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ink {

// "" when the file is a sound BMP; otherwise a short reason for the person.
std::string CheckBmp(const std::uint8_t* data, std::size_t size);

}  // namespace ink
