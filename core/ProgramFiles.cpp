// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ProgramFiles.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <system_error>

// The build defines these for this file only: the installed folders
// relative to the installed executables' folder.
#ifndef INKPANEL_DATA_FROM_BIN
#error "INKPANEL_DATA_FROM_BIN is set by the build"
#endif
#ifndef INKPANEL_MODULE_FROM_BIN
#error "INKPANEL_MODULE_FROM_BIN is set by the build"
#endif

namespace ink {

std::string ExecutableFolder() {
  char exe[PATH_MAX];
  // readlink adds no terminating null, so the string is built from the returned length.
  const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (length <= 0) return {};
  const std::string path(exe, static_cast<std::size_t>(length));
  // Cuts the file name and its slash: "/opt/bin/app" gives "/opt/bin".
  return path.substr(0, path.rfind('/'));
}

std::string ProgramFilesFolder(const std::string& executableFolder, const std::string& marker,
                               const std::string& installed) {
  namespace fs = std::filesystem;
  std::error_code error;
  // A lookup that fails counts as no marker and falls through to the installed folder.
  if (fs::exists(fs::path(executableFolder) / marker, error)) return executableFolder;
  // The ".." is resolved in the text alone, without touching the disk: "/usr/bin" with
  // "../share/inkpanel" gives "/usr/share/inkpanel".
  std::string folder = (fs::path(executableFolder) / installed).lexically_normal().string();
  // Callers append "/" and a name, so a trailing slash is dropped, except when the folder is the
  // root itself.
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string DataFolder() {
  // Worked out on the first call and kept for the rest of the run.
  static const std::string folder = ProgramFilesFolder(ExecutableFolder(), "GRAPHICS", INKPANEL_DATA_FROM_BIN);
  return folder;
}

std::string ModuleFolder() {
  static const std::string folder =
      ProgramFilesFolder(ExecutableFolder(), "inkpanel-decoders.so", INKPANEL_MODULE_FROM_BIN);
  return folder;
}

}  // namespace ink
