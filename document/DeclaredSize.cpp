// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DeclaredSize.h"

#include <cstring>
#include <vector>

#include "document/ReadOnlyFile.h"

namespace ink {

namespace {

constexpr int LargestIconSide = 256;  // what an icon's directory can say

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t LittleEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}
unsigned LittleEndian16(const std::uint8_t* p) { return p[0] | (unsigned{p[1]} << 8); }

bool ReadExactly(int fd, void* to, std::size_t count, std::uint64_t at) {
  return ReadFileAt(fd, to, count, at) == static_cast<std::ptrdiff_t>(count);
}

// Every picture of an icon file is at most 256 pixels a side; a PNG or
// bitmap in it that says more is refused, whatever the directory says.
std::optional<LoadedPicture> RefuseIconEntries(int fd, std::uint64_t size, const PictureLimit& limit) {
  std::uint8_t header[6];
  if (!ReadExactly(fd, header, sizeof header, 0)) return std::nullopt;
  const unsigned count = LittleEndian16(header + 4);
  std::vector<std::uint8_t> directory(16 * static_cast<std::size_t>(count));
  if (!ReadExactly(fd, directory.data(), directory.size(), 6)) return std::nullopt;
  for (unsigned i = 0; i < count; ++i) {
    const std::uint8_t* entry = directory.data() + 16 * static_cast<std::size_t>(i);
    const std::uint32_t offset = LittleEndian32(entry + 12);
    std::uint8_t start[24];
    if (offset >= size || !ReadExactly(fd, start, sizeof start, offset)) continue;  // the decoder says what is wrong
    std::int64_t width = 0, height = 0;
    if (std::memcmp(start, "\x89PNG\r\n\x1a\n", 8) == 0) {
      width = BigEndian32(start + 16);
      height = BigEndian32(start + 20);
    } else if (LittleEndian32(start) >= 12) {  // a bitmap's header: its height counts the mask's rows too
      width = static_cast<std::int32_t>(LittleEndian32(start + 4));
      height = static_cast<std::int32_t>(LittleEndian32(start + 8)) / 2;
    }
    if (auto refusal = RefuseDeclaredSize(width, height, limit)) return refusal;
    if (width > LargestIconSide || height > LargestIconSide)
      return LoadedPicture{{},
                           "the icon file holds a picture of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels, larger than an icon may be"};
  }
  return std::nullopt;
}

}  // namespace

bool MngDeclaredSize(const std::uint8_t* head, std::size_t size, std::int64_t& width, std::int64_t& height) {
  // The signature, then the header chunk's length and type, then its width and height.
  if (size < MngHeaderBytes) return false;
  const bool mng = std::memcmp(head, "\x8aMNG\r\n\x1a\n", 8) == 0 && std::memcmp(head + 12, "MHDR", 4) == 0;
  const bool jng = std::memcmp(head, "\x8bJNG\r\n\x1a\n", 8) == 0 && std::memcmp(head + 12, "JHDR", 4) == 0;
  if (!mng && !jng) return false;
  width = BigEndian32(head + 16);
  height = BigEndian32(head + 20);
  return true;
}

std::optional<LoadedPicture> RefuseDeclaredSizeOf(const std::string& format, int fd, std::uint64_t size,
                                                  const PictureLimit& limit) {
  if (format == "gif") {  // the logical screen, which the decoder's picture takes
    std::uint8_t header[10];
    if (!ReadExactly(fd, header, sizeof header, 0)) return std::nullopt;
    return RefuseDeclaredSize(LittleEndian16(header + 6), LittleEndian16(header + 8), limit);
  }
  if (format == "ico" || format == "cur") return RefuseIconEntries(fd, size, limit);
  return std::nullopt;
}

}  // namespace ink
