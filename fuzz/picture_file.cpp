// Any bytes, read as a picture file: the loader must refuse or read them
// without a crash, a hang or an allocation beyond its limit, and a picture it
// reads must survive a save and a second read unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "document/PictureFile.h"

namespace {

std::string folder;

std::string Folder() {
  if (folder.empty()) {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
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

  ink::LoadedPicture loaded = ink::LoadPicture(input);
  if (!loaded.ok()) {
    Require(loaded.picture.empty(), "a refused file left a picture");
    return 0;
  }
  const ink::Surface& picture = loaded.picture;
  Require(!picture.empty(), "a read picture has no pixels");
  Require(static_cast<long long>(picture.width()) * picture.height() <= ink::MaxPicturePixels, "over the limit");
  if (static_cast<long long>(picture.width()) * picture.height() <= 512 * 512) {
    const std::string again = Folder() + "/again.bmp";
    Require(ink::SaveBitmap24(picture, again).empty(), "a read picture could not be saved");
    ink::LoadedPicture back = ink::LoadPicture(again);
    Require(back.ok() && back.picture.samePixels(picture), "a saved picture reads back differently");
  }
  return 0;
}
