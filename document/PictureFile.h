#pragma once
// Reading pictures from files and writing them as 24-bit BMP files.
//
// Reading refuses what would cost more memory than a picture may take: the
// size in the file's header is checked before any pixel is decoded, and the
// decoder works under an allocation limit, so a hostile file cannot exhaust
// the memory. Writing goes to a temporary file beside the target, which then
// replaces the target in one step: a failed save leaves an existing file untouched.
// A device is written in place (it cannot be replaced); other special files are refused.
#include <string>

#include "surface/Surface.h"

namespace ink {

// The largest picture read: 16384 x 16384 pixels in all (1 GiB of pixels).
inline constexpr long long MaxPicturePixels = 16384LL * 16384LL;

struct LoadedPicture {
  Surface picture;
  std::string error;  // empty on success: why the file could not be read
  bool ok() const { return error.empty(); }
};

// Any picture format the platform reads (BMP, JPEG, PNG, ...), recognised by its
// content; transparent parts are laid over white.
LoadedPicture LoadPicture(const std::string& path);

// ToDisk waits until the file is on the disk before it replaces the target;
// Cached leaves that to the system, as batch image tools do.
enum class SaveSync { ToDisk, Cached };

// Writes the picture as an uncompressed 24-bit BMP. Returns "" on success,
// otherwise why it failed (the target is then unchanged).
std::string SaveBitmap24(const Surface& picture, const std::string& path, SaveSync sync = SaveSync::ToDisk);

}  // namespace ink
