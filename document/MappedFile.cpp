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
    error_ = "the file is empty";
  } else {
    size_ = static_cast<std::size_t>(info.st_size);
    void* at = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd_, 0);
    if (at == MAP_FAILED) {
      error_ = std::strerror(errno);
      size_ = 0;
    } else {
      data_ = static_cast<const std::uint8_t*>(at);
      madvise(at, size_, MADV_SEQUENTIAL);
    }
  }
}

MappedFile::~MappedFile() {
  if (data_) munmap(const_cast<std::uint8_t*>(data_), size_);
  if (fd_ >= 0) close(fd_);
}

std::string OpenPictureFile(const std::string& path, std::unique_ptr<MappedFile>& file) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    if (errno == EACCES) return "permission denied";
    return errno == ENOENT || errno == ENOTDIR ? "no such file" : std::strerror(errno);
  }
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  if (access(path.c_str(), R_OK) != 0) return "permission denied";
  // Pipes and devices report no size: nothing a picture could be read from.
  if (!S_ISREG(info.st_mode) || info.st_size == 0) return "the file is empty";
  file = std::make_unique<MappedFile>(path);
  return file->error();
}

}  // namespace ink
