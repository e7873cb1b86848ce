/*
 * Opens a file and maps it whole on construction, leaving either the bytes or a reason in error_.
 */
#include "document/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ink {

MappedFile::MappedFile(const std::string& path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  struct stat info {};
  if (fstat(fd_, &info) != 0) {
    error_ = std::strerror(errno);
  } else if (info.st_size <= 0) {
    // mmap refuses a length of 0, so an empty file stops here.
    error_ = "the file is empty";
  } else {
    size_ = static_cast<std::size_t>(info.st_size);
    void* at = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (at == MAP_FAILED) {
      error_ = std::strerror(errno);
      // Without a mapping, size() must not promise bytes.
      size_ = 0;
    } else {
      data_ = static_cast<const std::uint8_t*>(at);
      madvise(at, size_, MADV_SEQUENTIAL);
    }
  }
}

MappedFile::~MappedFile() {
  // Tested apart: after an empty file or a failed mmap only the descriptor is held.
  if (data_) munmap(const_cast<std::uint8_t*>(data_), size_);
  if (fd_ >= 0) close(fd_);
}

}  // namespace ink
