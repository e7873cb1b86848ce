// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A saved file put in place of the one it overwrites, keeping what the
// person had. The new bytes go to a temporary file in the same folder, which
// then takes the old file's place in one step, so a failed save leaves the
// old file as it was:
// - a symbolic link is written through: the file it leads to is replaced
//   (or made, when it does not exist yet), and the link stays a link;
// - the new file gets the old one's mode, group and owner (the owner where
//   the system allows it: as root, or for the person's own file);
// - a file with several names (hard links) is rewritten in place once the
//   new bytes are complete in the temporary file, with room for them taken
//   first, so that every name shows the new picture; should that fail, the
//   temporary file replaces the name saved to;
// - the temporary file has a short name of its own (".inkpanel-" and six
//   characters), so any name the folder allows can be saved to, and it is
//   removed when the program is ended by SIGINT, SIGTERM or SIGHUP in the
//   middle of the save.
#include <string>

namespace ink {

class FileReplacement {
 public:
  // Prepares to replace, or make, the file at path; error() says why not.
  explicit FileReplacement(const std::string& path);
  // Removes the temporary file unless it took the target's place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  const std::string& error() const { return error_; }
  // The temporary file, open for writing.
  int fd() const { return fd_; }
  // Puts the written temporary file in the target's place and closes it;
  // toDisk waits until the bytes are on the disk first. "" on success.
  std::string finish(bool toDisk);

 private:
  std::string target_, temporary_, error_;
  int fd_ = -1;
  bool severalNames_ = false;
  int slot_ = -1;  // where the temporary file waits to be removed on a signal
};

// The file a save to path writes: path itself or, through symbolic links,
// the file they lead to. "" with the reason in `why` when the links go round.
std::string SaveDestination(const std::string& path, std::string& why);

// For tests: when set, runs once the temporary file of a save is made (to
// end the program in the middle of a save, say).
extern void (*WhileSaving)(const std::string& temporaryPath);

}  // namespace ink
