// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes, read as a picture file by the window's reader (a side of at
// most 2184 pixels): the loader must refuse or read them without a crash, a
// hang or an allocation beyond its limit (run.sh sets the fuzzer's memory
// limits, which a refused bomb fits in), and a picture it reads must survive
// a save and a second read unchanged. Read a band of rows at a time, as the
// batch tool reads BMP, JPEG and PNG files, the same bytes must give the
// same pixels.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/PictureFile.h"
#include "document/PictureRows.h"

namespace {

std::string folder;

std::string Folder() {
  if (folder.empty()) {
    const char* base =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    std::string pattern = std::string(base) + "/inkpanel-fuzz.XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::atexit([] {
      std::remove((folder + "/input").c_str());
      std::remove((folder + "/again.bmp").c_str());
      rmdir(folder.c_str());
    });
  }
  return folder;
}

void Require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input = Folder() + "/input";
  std::FILE* file = std::fopen(input.c_str(), "wb");
  if (!file) std::abort();
  if (size && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  const ink::PictureLimit window{2184};
  ink::LoadedPicture loaded = ink::LoadPicture(input, window);
  if (auto rows = ink::OpenPictureRows(input, window)) {
    const long long pixels = static_cast<long long>(rows->width()) * rows->height();
    Require(pixels > 0 && rows->width() <= window.side && rows->height() <= window.side,
            "rows of a picture over the limit");
    if (pixels <= 512 * 512) {
      std::vector<ink::StoredPixel> band(static_cast<std::size_t>(rows->width()) * 7);
      bool same = loaded.ok() && loaded.picture.width() == rows->width() && loaded.picture.height() == rows->height();
      for (int top = 0; top < rows->height(); top += 7) {
        const int count = std::min(7, rows->height() - top);
        if (!rows->readNext(count, band.data())) {
          same = false;
          break;
        }
        for (int i = 0; same && i < count; ++i)
          same = std::equal(band.begin() + static_cast<long>(i) * rows->width(),
                            band.begin() + static_cast<long>(i + 1) * rows->width(), loaded.picture.row(top + i));
      }
      Require(same || !loaded.ok(), "rows read in bands differ from the picture");
    }
  }
  if (!loaded.ok()) {
    Require(loaded.picture.empty(), "a refused file left a picture");
    return 0;
  }
  const ink::Surface& picture = loaded.picture;
  Require(!picture.empty(), "a read picture has no pixels");
  Require(picture.width() <= window.side && picture.height() <= window.side, "over the limit");
  if (static_cast<long long>(picture.width()) * picture.height() <= 512 * 512) {
    const std::string again = Folder() + "/again.bmp";
    Require(ink::SaveBitmap24(picture, again).empty(), "a read picture could not be saved");
    ink::LoadedPicture back = ink::LoadPicture(again);
    Require(back.ok() && back.picture.samePixels(picture), "a saved picture reads back differently");
  }
  return 0;
}
