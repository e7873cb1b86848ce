// The batch tool's reader of the formats other than plain BMP: the decoder
// module beside the executable, loaded the first time a picture needs it, so
// a run on BMP and JPEG files never loads Qt's graphics libraries.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "document/PictureDecoder.h"

namespace ink {

namespace {

constexpr const char* ModuleName = "inkpanel-decoders.so";
using DecodeEntry = void (*)(int, std::uint64_t, const PictureLimit*, LoadedPicture*);

// Beside the executable itself (links resolved), never a search path; ""
// when the executable's folder cannot be found.
std::string ModulePath() {
  char exe[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length <= 0) return {};
  std::string path(exe, static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1) + ModuleName;
}

}  // namespace

LoadedPicture DecodeOtherFormat(int fd, std::uint64_t size, const PictureLimit& limit) {
  static DecodeEntry decode = nullptr;
  static std::string problem;
  if (!decode && problem.empty()) {
    const std::string path = ModulePath();
    void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) decode = reinterpret_cast<DecodeEntry>(dlsym(module, "InkpanelDecodeOtherFormat"));
    if (!decode) {
      const char* why = path.empty() ? "the program's own folder is unknown" : dlerror();
      problem = "this kind of picture needs " + (path.empty() ? std::string(ModuleName) : path) +
                ", which cannot be loaded" + (why ? std::string(" (") + why + ")" : "");
    }
  }
  if (!decode) return {{}, problem};
  LoadedPicture picture;
  decode(fd, size, &limit, &picture);
  return picture;
}

// The tool opens no dialog; the formats are those every build reads.
std::vector<std::string> OtherReadableFormats() { return {}; }

}  // namespace ink
