// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ink {

// Reads one picture file through a descriptor and turns failures into short texts for the person.
// ReadOnlyFile::open refuses what cannot be a picture and records the size and modification time;
// the later calls measure against those two values. readAll goes through readAt, readAt through
// readUpTo, and that through ReadFileAt, which does the system calls. A caller opens first, reads,
// and then asks changedSinceOpened whether the bytes it got still belong together.
void (*BeforePictureFileRead)(int fd, std::uint64_t at) = nullptr;

namespace {

// What a path that is not a regular file is, for the person; "" for a regular file.
std::string NotAFile(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return {};
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (S_ISFIFO(info.st_mode)) return "it is a named pipe (FIFO), not a file";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device, not a file";
  if (S_ISSOCK(info.st_mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

std::string OpenError(int error) {
  if (error == EACCES || error == EPERM) return "permission denied";
  if (error == ENOENT || error == ENOTDIR) return "no such file";
  return std::strerror(error);
}

}  // namespace

std::ptrdiff_t ReadFileAt(int fd, void* to, std::size_t count, std::uint64_t at) {
  if (BeforePictureFileRead) BeforePictureFileRead(fd, at);
  auto* bytes = static_cast<unsigned char*>(to);
  std::size_t got = 0;
  while (got < count) {
    // pread takes its own offset and leaves the descriptor's position alone, so threads sharing fd
    // do not disturb each other. It may return less than asked, hence the loop; only 0 means the
    // end of the file.
    const ssize_t n = pread(fd, bytes + got, count - got, static_cast<off_t>(at + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<std::ptrdiff_t>(got);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) close(fd_);
}

std::string ReadOnlyFile::open(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return OpenError(errno);
  // Checked before opening, since merely opening a device or pipe can have effects, and again on
  // the descriptor, because the path may name something else by then.
  if (std::string what = NotAFile(info); !what.empty()) return what;
  // Not blocking: should the path have become a pipe since, opening it must
  // not wait for a writer.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) return OpenError(errno);
  if (fstat(fd_, &info) != 0) return std::strerror(errno);
  if (std::string what = NotAFile(info); !what.empty()) return what;
  if (info.st_size <= 0) return "the file is empty";
  size_ = static_cast<std::uint64_t>(info.st_size);
  modified_ = info.st_mtim;
  posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  return {};
}

std::ptrdiff_t ReadOnlyFile::readUpTo(void* to, std::size_t count, std::uint64_t at) {
  const std::ptrdiff_t n = ReadFileAt(fd_, to, count, at);
  if (n < 0) {
    // errno is copied first, as taking the lock may change it.
    const int error = errno;
    std::lock_guard<std::mutex> lock(errorLock_);
    error_ = std::strerror(error);
  }
  return n;
}

bool ReadOnlyFile::readAt(void* to, std::size_t count, std::uint64_t at) {
  const std::ptrdiff_t n = readUpTo(to, count, at);
  if (n < 0) return false;
  if (static_cast<std::size_t>(n) == count) return true;
  // Short of bytes the file had when it was opened: someone cut it short.
  std::lock_guard<std::mutex> lock(errorLock_);
  // With size_ 1000, 100 bytes at 900 should have been there; 200 bytes at 900 never were.
  error_ = at + count <= size_ ? CutShortWhileRead : "the file ends too soon";
  return false;
}

bool ReadOnlyFile::readAll(std::vector<std::uint8_t>& bytes) {
  bytes.resize(static_cast<std::size_t>(size_));
  return readAt(bytes.data(), bytes.size(), 0);
}

std::string ReadOnlyFile::changedSinceOpened() const {
  struct stat now {};
  // Asks the descriptor, not the path, so another file renamed over the path does not count as a
  // change.
  if (fstat(fd_, &now) != 0) return std::strerror(errno);
  if (static_cast<std::uint64_t>(now.st_size) < size_) return CutShortWhileRead;
  if (static_cast<std::uint64_t>(now.st_size) != size_ || now.st_mtim.tv_sec != modified_.tv_sec ||
      now.st_mtim.tv_nsec != modified_.tv_nsec)
    return "the file changed while it was being read";
  return {};
}

}  // namespace ink
