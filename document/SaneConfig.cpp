// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SaneConfig.h"

#include <filesystem>
#include <fstream>

namespace ink {

namespace {

// Answers from the configuration files alone whether SANE has a backend to try. SaneConfigFolders
// turns the configured text into a search order, and SaneConfigListsABackend walks it twice, first
// for dll.conf and then for dll.d.
const std::vector<std::string> DefaultFolders = {".", "/etc/sane.d"};

// A line names a backend unless it is blank or a comment.
bool NamesABackend(const std::filesystem::path& file) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // Cuts a comment off the end; without a '#', find gives npos and the whole line stays.
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") != std::string::npos) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> SaneConfigFolders(const char* configured) {
  if (!configured || !*configured) return DefaultFolders;
  std::vector<std::string> folders;
  std::string rest = configured;
  // "a:b" gives a, b. "a:" leaves nothing after the last colon, so it gives a, then the two
  // defaults.
  for (std::size_t colon; (colon = rest.find(':')) != std::string::npos; rest.erase(0, colon + 1))
    folders.push_back(rest.substr(0, colon));
  if (rest.empty())
    folders.insert(folders.end(), DefaultFolders.begin(), DefaultFolders.end());
  else
    folders.push_back(rest);
  return folders;
}

bool SaneConfigListsABackend(const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  std::error_code error;
  for (const std::string& folder : folders) {
    if (!fs::is_regular_file(fs::path(folder) / "dll.conf", error)) continue;
    if (NamesABackend(fs::path(folder) / "dll.conf")) return true;
    // The first dll.conf found decides, even if it names nothing; later folders' files are not
    // looked at. The same holds for dll.d below.
    break;
  }
  for (const std::string& folder : folders) {
    const fs::path extra = fs::path(folder) / "dll.d";
    if (!fs::is_directory(extra, error)) continue;
    for (const auto& entry : fs::directory_iterator(extra, error)) {
      const std::string name = entry.path().filename().string();
      if (name.empty() || name[0] == '.' || name.back() == '~') continue;  // hidden files and backups
      if (entry.is_regular_file(error) && NamesABackend(entry.path())) return true;
    }
    break;
  }
  return false;
}

}  // namespace ink
