// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture file read through the system, never mapped into memory: when
// another program cuts the file short while it is read (a download, a
// network share, a program rewriting it), a read here comes back short and
// the file is refused; a read from a mapping would end the process.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace ink {

// Up to count bytes of the file from `at`: how many were read (fewer only at
// the file's end), or -1 with errno set.
std::ptrdiff_t ReadFileAt(int fd, void* to, std::size_t count, std::uint64_t at);

// For tests: when set, runs before every read of a picture file with the
// file and where the read starts, and may change the file under the reader.
extern void (*BeforePictureFileRead)(int fd, std::uint64_t at);

// What the person is told when the file got shorter than it was when it was opened.
inline constexpr const char* CutShortWhileRead = "the file was cut short while it was being read";

class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  // Opens a regular file with something in it; "" on success, otherwise why
  // not, for the person ("no such file", "it is a folder", "it is a named
  // pipe, not a file", ...).
  std::string open(const std::string& path);

  int fd() const { return fd_; }
  // The size when the file was opened.
  std::uint64_t size() const { return size_; }
  // count bytes from `at`; false, with the reason in error(), when the file
  // cannot give them all. Reads may run on several threads at once.
  bool readAt(void* to, std::size_t count, std::uint64_t at);
  // Up to count bytes from `at` (fewer at the end of the file): how many, or
  // -1 with the reason in error().
  std::ptrdiff_t readUpTo(void* to, std::size_t count, std::uint64_t at);
  // The whole file as it was when opened.
  bool readAll(std::vector<std::uint8_t>& bytes);
  // "" while the file has the size and modification time it had when it was
  // opened; otherwise the reason to refuse what was read from it.
  std::string changedSinceOpened() const;
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  timespec modified_{};
  std::string error_;
  std::mutex errorLock_;  // reads may fail on several threads at once
};

}  // namespace ink
