// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool's reader of the formats other than plain BMP: the decoder
// module (beside the executable in the build tree, in its private folder
// when installed: core/ProgramFiles.h), loaded the first time a picture needs it, so
// a run on BMP and JPEG files never loads Qt's graphics libraries.
#include <dlfcn.h>

#include <string>

#include "core/ProgramFiles.h"
#include "document/PictureDecoder.h"

namespace ink {

namespace {

constexpr const char* ModuleName = "inkpanel-decoders.so";
using DecodeEntry = void (*)(int, std::uint64_t, const PictureLimit*, LoadedPicture*);

// Found from the executable itself (links resolved), never a search path;
// "" when the executable's folder cannot be found.
std::string ModulePath() {
  if (ExecutableFolder().empty()) return {};
  return ModuleFolder() + "/" + ModuleName;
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
